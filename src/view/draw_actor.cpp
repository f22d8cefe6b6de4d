// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite table of the actors and their drawing.
#include "view/draw_actor.h"

#include <GL/gl.h>

#include <cmath>

#include "world/actor.h"
#include "world/game_state.h"
#include "world/world_time.h"

namespace {

constexpr float kTilt = 5.0f;  // the world is turned this far about x; sprites turn back

// A quad from (-w, -b) to (w, 2w - b) on the atlas rectangle from (s0, t0), S wide and T high.
void Standing(ActorSprite& s, float w, float b, float s0, float t0, float S, float T) {
  s.left = -w;
  s.right = w;
  s.bottom = -b;
  s.top = 2.0f * w - b;
  s.s0 = s0;
  s.t0 = t0;
  s.s1 = s0 + S;
  s.t1 = t0 + T;
}

// A quad from (-w, -w) to (w, w) on the square atlas rectangle from (s0, t0).
void Square(ActorSprite& s, float w, float s0, float t0, float S) {
  Standing(s, w, w, s0, t0, S, S);
}

void Colour(ActorSprite& s, float r, float g, float b, float a) {
  s.r = r;
  s.g = g;
  s.b = b;
  s.a = a;
}

// Whole-number frame of an animation phase, halves to even.
int Frame(float phase) { return static_cast<int>(std::nearbyint(phase)); }

void DrawQuad(const ActorSprite& s) {
  glColor4f(s.r, s.g, s.b, s.a);
  glBegin(GL_QUADS);
  glTexCoord2f(s.s0, s.t0);
  glVertex3f(s.left, s.bottom, 0.0f);
  glTexCoord2f(s.s1, s.t0);
  glVertex3f(s.right, s.bottom, 0.0f);
  glTexCoord2f(s.s1, s.t1);
  glVertex3f(s.right, s.top, 0.0f);
  glTexCoord2f(s.s0, s.t1);
  glVertex3f(s.left, s.top, 0.0f);
  glEnd();
}

// The explosion's orange glow: opaque-ish in the middle, clear at the rim, growing as the
// flash fades.
void DrawGlow(float life) {
  const float radius = 0.44f - 0.24f * life;
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < 32; ++i) {
    const float a0 = 6.283f * static_cast<float>(i) / 32.0f;
    const float a1 = 6.283f * (static_cast<float>(i) / 32.0f + 0.03125f);
    glColor4f(0.8f, 0.45f, 0.0f, 0.343f * life);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glColor4f(0.8f, 0.45f, 0.0f, 0.0f);
    glVertex3f(std::cos(a0) * radius, std::sin(a0) * radius, 0.0f);
    glVertex3f(std::cos(a1) * radius, std::sin(a1) * radius, 0.0f);
  }
  glEnd();
  glEnable(GL_ALPHA_TEST);
  glEnable(GL_TEXTURE_2D);
}

}  // namespace

ActorSprite SpriteFor(const GameState& gs, const Actor& actor) {
  ActorSprite s;
  const float f = static_cast<float>(actor.facing);
  s.visible = true;
  switch (actor.kind) {
    case KIND_GRENADE:
      Square(s, 0.025f, 0.5f, 0.24609375f, 0.0625f);
      Colour(s, 0.9f, 0.9f, 0.8f, 1.0f);
      s.spin = actor.animPhase;
      break;
    case KIND_GIB:
    case KIND_BLOOD_DROP: {
      const float w = actor.kind == KIND_GIB ? 0.04f : f * 0.01f + 0.02f;
      Square(s, w, static_cast<float>(actor.facing % 3) * 0.0625f,
             actor.facing > 2 ? 0.0625f : 0.0f, 0.0625f);
      if (actor.kind == KIND_GIB) {
        Colour(s, 1.0f, 1.0f, 1.0f, actor.life);
      } else {
        Colour(s, 0.5f, 0.5f, 0.5f, actor.life);
      }
      s.spin = actor.animPhase;
      s.depthTest = false;
      break;
    }
    case KIND_ZOMBIE_A:
    case KIND_ZOMBIE_B:
    case KIND_ZOMBIE_C:
      // A zombie made in the future (a zone filled ahead of time) is not there yet.
      if (WorldTime(gs) < actor.activeFrom) {
        s.visible = false;
        return s;
      }
      if (actor.kind == KIND_ZOMBIE_A) {
        Standing(s, 0.12f, 0.0128f, 0.87109375f, 0.49609375f - f * 0.125f, 0.125f, 0.125f);
      } else if (actor.kind == KIND_ZOMBIE_B) {
        Standing(s, 0.12f, 0.0128f, 0.75f - f * 0.125f, 0.625f, 0.125f, 0.125f);
      } else {
        Standing(s, 0.12f, 0.0128f, 0.375f - f * 0.125f, 0.0f, 0.125f, 0.125f);
      }
      break;
    case KIND_SMOKE:
      Square(s, 0.08f - 0.04f * actor.life, 0.25f + f * 0.25f, 0.75f, 0.25f);
      Colour(s, 1.0f, 1.0f, 1.0f, actor.life);
      s.depthTest = false;
      break;
    case KIND_BLOOD_SPLAT:
      Square(s, 0.1f, 0.25f + f * 0.25f, 0.75f, 0.25f);
      Colour(s, 1.0f, 0.2f, 0.1f, actor.life);
      s.depthTest = false;
      break;
    case KIND_HOTCHICK:
      Standing(s, 0.12f, 0.036f, 0.5f, 0.625f, 0.125f, 0.125f);
      break;
    case KIND_EXPLOSION:
      Square(s, 0.1f, 0.25f + f * 0.25f, 0.75f, 0.25f);
      Colour(s, 1.0f, 1.0f, 1.0f, actor.life);
      s.depthTest = false;
      break;
    case KIND_TRV:
      Standing(s, 0.12f, 0.036f, 0.875f, 0.625f, 0.125f, 0.125f);
      break;
    case KIND_BOSS:
      if (Frame(actor.animPhase) % 2 != 0) {
        // The second frame is the first one's mirror image, cut a little further left.
        Standing(s, 0.36f, 0.0857f, 0.636775f + 0.34375f, 0.0f, -0.34375f, 0.375f);
      } else {
        Standing(s, 0.36f, 0.0857f, 0.640625f, 0.0f, 0.34375f, 0.375f);
      }
      break;
    case KIND_MISSILE_LEFT:
    case KIND_MISSILE_RIGHT:
      Square(s, 0.06f, actor.kind == KIND_MISSILE_LEFT ? 0.0f : 0.0625f, 0.875f, 0.0625f);
      Colour(s, 0.9f, 0.9f, 0.8f, actor.life);
      s.spin = actor.animPhase;
      break;
    default:
      s.visible = false;  // the player has its own drawer; anything else has no picture
      break;
  }
  return s;
}

ActorSprite PlayerSprite(const GameState& gs) {
  const Actor& p = gs.player;
  ActorSprite s;
  s.visible = true;
  // A walk phase run below zero still picks one of the three frames.
  const int k = ((Frame(p.animPhase) % 3) + 3) % 3;
  const float f = static_cast<float>(p.facing);
  s.left = -0.12f;
  s.bottom = -0.036f;
  s.right = 0.12f;
  s.top = 0.204f;
  s.s0 = 0.5f + static_cast<float>(k) * 0.125f;
  s.s1 = 0.625f + static_cast<float>(k) * 0.125f;
  s.t0 = 0.5f - f * 0.125f;
  s.t1 = 0.62109375f - f * 0.125f;
  return s;
}

void DrawActor(const GameState& gs, const Actor& actor) {
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  const ActorSprite s = SpriteFor(gs, actor);
  if (!s.visible) return;
  glPushMatrix();
  glTranslatef(actor.pos.x, actor.pos.y, actor.depth);
  glRotatef(kTilt, -1.0f, 0.0f, 0.0f);
  glRotatef(s.spin, 0.0f, 0.0f, 1.0f);
  if (!s.depthTest) glDisable(GL_DEPTH_TEST);
  DrawQuad(s);
  glEnable(GL_DEPTH_TEST);
  if (actor.kind == KIND_EXPLOSION) DrawGlow(actor.life);
  glPopMatrix();
}

void DrawPlayer(const GameState& gs) {
  glPushMatrix();
  glTranslatef(gs.player.pos.x, gs.player.pos.y, 0.0f);
  glRotatef(kTilt, -1.0f, 0.0f, 0.0f);
  DrawQuad(PlayerSprite(gs));
  glPopMatrix();
}
