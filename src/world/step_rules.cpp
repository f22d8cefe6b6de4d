// SPDX-License-Identifier: GPL-3.0-or-later
// Power-up pickup and fading, and the rising character: the rules of the world's draw walk.
#include "world/step_rules.h"

#include <cmath>

#include "world/world_time.h"
#include "world/actor.h"
#include "world/game_state.h"
#include "world/player.h"

namespace {

// Gives the power-up to the player when it is of use; returns whether it was taken.
bool Take(GameState& gs, PowerUp& p) {
  switch (p.kind) {
    case POWERUP_HEALTH:
      if (!(gs.health < 1.0f)) return false;  // a full hunter leaves the pack lying
      gs.health += 0.4f;
      if (gs.health > 1.0f) gs.health = 1.0f;
      return true;
    case POWERUP_NEEDLE:
      if (gs.infected != 1) return false;  // kept for a later bite
      gs.infected = 0;
      return true;
    case POWERUP_SHELLS:
      gs.shells += gs.shellsPerPickup;
      return true;
    case POWERUP_GRENADES:
      gs.grenades += gs.grenadesPerPickup;
      return true;
    default:
      return false;
  }
}

// Pause menu and game over appear and vanish in about a quarter of a second.
constexpr float kFadeRate = 3.86f;
// The lives notice fades out over about three seconds.
constexpr float kLivesFadeRate = 0.3f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Moves a fade towards 1 while its flag is set and towards 0 while it is clear.
void StepFade(float& fade, std::uint8_t on, float delta) {
  fade = Clamp01(on == 1 ? fade + delta * kFadeRate : fade - delta * kFadeRate);
}

}  // namespace

int PowerUpStep(GameState& gs, PowerUp& p) {
  int result = 0;
  if (p.taken == 0 && std::fabs(gs.player.pos.y - p.pos.y) < 0.04f &&
      std::fabs(gs.player.pos.x - p.pos.x) < 0.04f && Take(gs, p)) {
    p.taken = 1;
    result |= POWERUP_PICKED;
  }
  if (p.taken == 1) {
    const float dt = static_cast<float>(WORLD_STEP);
    p.pos.y += dt * 0.4f;
    p.fade -= dt;
    if (p.fade < 0.0f) result |= POWERUP_GONE;
  }
  return result;
}

void UpdateNpc(GameState& gs, Actor& a) {
  if (a.kind != KIND_TRV || gs.dialog.finished == 0) return;
  if (a.pos.y < 10.0f) {
    a.pos.y += static_cast<float>(WORLD_STEP);
    gs.bossFightActive = 1;
  }
}

void StepNoticeFades(GameState& gs) {
  const float dt = static_cast<float>(WORLD_STEP);
  StepFade(gs.pauseFade, gs.paused, dt);
  if (gs.lifeLostFade != 0.0f) {
    gs.lifeLostFade -= dt * kLivesFadeRate;
    if (!(gs.lifeLostFade > 0.0f)) gs.lifeLostFade = 0.0f;
  }
  StepFade(gs.gameOverFade, gs.gameOver, dt);
}

bool MapJumpInReach(const GameState& gs) {
  const Actor& p = gs.player;
  const MapJump& mj = gs.mapJump;
  return !mj.fileName.empty() && p.vel.y == 0.0f && std::fabs(p.pos.x - mj.pos.x) < MAP_JUMP_REACH &&
         std::fabs(p.pos.y - mj.pos.y) < MAP_JUMP_REACH;
}
