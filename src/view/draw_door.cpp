// SPDX-License-Identifier: GPL-3.0-or-later
// The door's glow while the hunter stands within the map jump's reach.
#include "view/draw_door.h"

#include <GL/gl.h>

#include <cmath>

#include "world/step_rules.h"
#include "world/game_state.h"
#include "world/world_time.h"

namespace {

constexpr float kHalf = 0.2f;      // the door prop is 0.3 wide; the glow spills past it
constexpr float kLift = 0.15f;     // centred on the door, which stands on the map jump's floor
constexpr float kDepth = -0.19f;   // just in front of the door, behind the actors
constexpr float kTilt = 5.0f;      // faces the viewer, as the sprites do

}  // namespace

float DoorGlowAlpha(const GameState& gs) {
  if (gs.mapJump.fileName.empty()) return 0.0f;
  // A slow throb catches the eye where a steady light would pass for part of the wall.
  const float throb = static_cast<float>(std::sin(WorldTime(gs) * 5.0));
  if (MapJumpInReach(gs)) return 0.7f + 0.25f * throb;
  const float dx = std::fabs(gs.player.pos.x - gs.mapJump.pos.x);
  const float dy = std::fabs(gs.player.pos.y - gs.mapJump.pos.y);
  if (!(dx < DOOR_NOTICE_DISTANCE) || !(dy < DOOR_NOTICE_HEIGHT)) return 0.0f;
  // Faint from afar, stronger on the way in, and never as bright as at the spot itself.
  return (0.15f + 0.3f * (1.0f - dx / DOOR_NOTICE_DISTANCE)) * (0.85f + 0.15f * throb);
}

void DrawDoorGlow(const GameState& gs) {
  const float alpha = DoorGlowAlpha(gs);
  if (!(alpha > 0.0f)) return;
  glPushMatrix();
  glTranslatef(gs.mapJump.pos.x, gs.mapJump.pos.y + kLift, kDepth);
  glRotatef(kTilt, -1.0f, 0.0f, 0.0f);
  glDepthMask(GL_FALSE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor4f(1.0f, 0.8f, 0.35f, alpha);
  glBegin(GL_QUADS);
  glTexCoord2f(0.25f, 0.75f);
  glVertex3f(-kHalf, -kHalf, 0.0f);
  glTexCoord2f(0.5f, 0.75f);
  glVertex3f(kHalf, -kHalf, 0.0f);
  glTexCoord2f(0.5f, 1.0f);
  glVertex3f(kHalf, kHalf, 0.0f);
  glTexCoord2f(0.25f, 1.0f);
  glVertex3f(-kHalf, kHalf, 0.0f);
  glEnd();
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_TRUE);
  glPopMatrix();
}
