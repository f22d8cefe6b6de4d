// SPDX-License-Identifier: GPL-3.0-or-later
// The camera's easing towards the player and its limits.
#include "world/camera.h"

#include "world/world_time.h"
#include "world/game_state.h"

void UpdateCamera(GameState& gs) {
  Camera& c = gs.camera;
  const double dt = WORLD_STEP;
  // Written as a product, the same as dividing by 0.35 / dt.
  const double k = dt / 0.35;
  c.x += (gs.player.pos.x - c.x) * k;
  c.y += (gs.player.pos.y - c.y) * k;
  if (c.x < c.limitLeft) c.x = c.limitLeft;
  if (c.x > c.limitRight) c.x = c.limitRight;
  if (c.y < c.limitBottom) c.y = c.limitBottom;
  if (c.y > c.limitTop) c.y = c.limitTop;
}

void SetCameraOnPlayer(GameState& gs) {
  gs.camera.x = gs.player.pos.x;
  gs.camera.y = gs.player.pos.y;
}
