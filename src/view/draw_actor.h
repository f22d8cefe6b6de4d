// SPDX-License-Identifier: GPL-3.0-or-later
// The actors as textured quads cut from the sprite atlas.
//
// Interface:
//   ActorSprite            where and how one actor is drawn: the quad around its foot point
//                          (left, bottom, right, top), the atlas rectangle (s0, t0 at the
//                          quad's bottom left, s1, t1 at its top right; s0 > s1 mirrors it),
//                          colour, spin angle, whether the depth test stays on, and `visible`.
//   SpriteFor(gs, actor)   the sprite of an actor by its kind (grenade, gib, blood drop, the
//                          three zombies, smoke, splat, the two characters, explosion flash,
//                          boss, missiles); zombies are invisible before their `activeFrom`,
//                          kinds without a sprite (the player, unknown ones) too.
//   PlayerSprite(gs)       the player's sprite: walk frame round(animPhase) mod 3, row by facing.
//   DrawActor(gs, actor)   the entity lists' drawer: the quad at (x, y, depth), turned back 5 degrees towards the viewer and
//                          spun; an explosion flash adds its orange glow disc.
//   DrawPlayer(gs)         the player's quad at its position.
// The drawers need the GL context, the sprite atlas bound and texturing on, as DrawWorld has it.
#pragma once

struct GameState;
struct Actor;

struct ActorSprite {
  bool visible = false;
  float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;  // quad around the foot point
  float s0 = 0.0f, t0 = 0.0f, s1 = 0.0f, t1 = 0.0f;            // atlas, bottom left / top right
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  float spin = 0.0f;      // degrees about the view axis
  bool depthTest = true;  // false: drawn over everything before it
};

ActorSprite SpriteFor(const GameState& gs, const Actor& actor);
ActorSprite PlayerSprite(const GameState& gs);
void DrawActor(const GameState& gs, const Actor& actor);
void DrawPlayer(const GameState& gs);
