// SPDX-License-Identifier: GPL-3.0-or-later
// The camera's easing towards the player (or the fight) and its limits.
#include "world/camera.h"

#include <algorithm>

#include "data/named_list.h"
#include "world/boss.h"
#include "world/world_time.h"
#include "world/game_state.h"

namespace {

// The boss the fight is about, or null when no fight is on.
const Actor* FightingBoss(const GameState& gs) {
  if (!gs.bossFightActive || gs.bossDead) return nullptr;
  const Actor* boss = nullptr;
  forEach(gs.bosses, [&boss](const void* data) {
    const Actor* b = static_cast<const Actor*>(data);
    if (!boss && b->life > 0.0f) boss = b;
  });
  return boss;
}

}  // namespace

Vec2 CameraTarget(const GameState& gs) {
  const Vec2 p = gs.player.pos;
  const Actor* b = FightingBoss(gs);
  if (!b) return p;
  // Half the view around the camera's point, and the part of its bottom the HUD covers, at the
  // narrowest picture the game shows (4:3); the view is lifted by `center`.
  const float lift = gs.camera.center / 100.0f;
  const float below = CAMERA_HALF_VIEW_Y - CAMERA_HUD_COVER;
  // Between the two, as long as the hunter stays well inside the picture.
  const float room = CAMERA_HALF_VIEW_X - CAMERA_FIGHT_MARGIN;
  const float x = std::min(std::max((p.x + b->pos.x) / 2.0f, p.x - room), p.x + room);
  // High enough for the top of Vexil's sprite, low enough for the feet of both; the hunter's
  // feet win when both cannot be shown.
  const float feet = std::min(p.y, b->pos.y) - CAMERA_FIGHT_MARGIN / 2.0f;
  const float head = std::max(p.y + 0.25f, b->pos.y + 2.0f * BOSS_HALF_WIDTH);
  float y = std::max(p.y, head + lift - CAMERA_HALF_VIEW_Y);
  y = std::min(y, feet + lift + below);
  return Vec2(x, y);
}

void UpdateCamera(GameState& gs) {
  Camera& c = gs.camera;
  const double dt = WORLD_STEP;
  const Vec2 target = CameraTarget(gs);
  // Written as a product, the same as dividing by 0.35 / dt.
  const double k = dt / 0.35;
  c.x += (target.x - c.x) * k;
  c.y += (target.y - c.y) * k;
  if (c.x < c.limitLeft) c.x = c.limitLeft;
  if (c.x > c.limitRight) c.x = c.limitRight;
  if (c.y < c.limitBottom) c.y = c.limitBottom;
  if (c.y > c.limitTop) c.y = c.limitTop;
}

void SetCameraOnPlayer(GameState& gs) {
  gs.camera.x = gs.player.pos.x;
  gs.camera.y = gs.player.pos.y;
}
