// SPDX-License-Identifier: GPL-3.0-or-later
// The hunter's step: actions, pause menu, map jump, walking, jumping, weapons, and the status step.
#include "world/player.h"

#include <cmath>
#include <string>

#include "engine/actions.h"
#include "world/camera.h"
#include "world/effects.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/level_loader.h"
#include "world/weapons.h"
#include "world/world_actions.h"
#include "world/world_events.h"
#include "world/world_time.h"

namespace {

void WalkAndJump(GameState& gs) {
  Actor& p = gs.player;
  const double now = WorldTime(gs);
  const bool left = ActionDown(gs, ACTION_WALK_LEFT) != 0;
  const bool right = ActionDown(gs, ACTION_WALK_RIGHT) != 0;
  if (gs.controlLock == 0) {
    if (p.vel.y == 0.0f && gs.headBumped == 0 && ActionDown(gs, ACTION_JUMP)) {
      p.vel.y = JUMP_VELOCITY;
      gs.jumpStartedAt = static_cast<float>(now);
      const MapJump& mj = gs.mapJump;
      if (std::fabs(p.pos.x - mj.pos.x) < MAP_JUMP_REACH &&
          std::fabs(p.pos.y - mj.pos.y) < MAP_JUMP_REACH && !mj.fileName.empty()) {
        gs.mapJump.pending = 1;  // the shell loads the next level before the next step
        AskForMapJump(gs);
      }
    }
    const bool airborne = p.vel.y != 0.0f || gs.headBumped != 0;
    if (now >= static_cast<double>(gs.jumpStartedAt) + AIR_CONTROL_AFTER && airborne) {
      // In the air only a reversal is possible, and it only brakes.
      if (left && p.vel.x > 0.0f) p.vel.x *= AIR_REVERSAL;
      if (right && p.vel.x < 0.0f) p.vel.x *= AIR_REVERSAL;
    } else {
      const double dt = WORLD_STEP;
      auto animate = [&]() {
        if (p.vel.y == 0.0f)
          p.animPhase += static_cast<float>(dt * WALK_ANIM_RATE);
        else
          p.animPhase = AIR_ANIM_PHASE;
      };
      if (left) {
        p.vel.x -= WALK_ACCEL;
        if (p.vel.x < -WALK_LIMIT) p.vel.x = -WALK_LIMIT;
        animate();
      }
      if (right) {
        p.vel.x += WALK_ACCEL;
        if (p.vel.x > WALK_LIMIT) p.vel.x = WALK_LIMIT;
        p.facing = 1;
        animate();
      }
    }
  }
  if (left) p.facing = 0;
  if (right) p.facing = 1;
}

}  // namespace

int TakeMapJump(GameState& gs) {
  // The loader overwrites the map jump's file name with the next level's: load from a copy.
  const std::string fileName = gs.mapJump.fileName;
  gs.mapJump.pending = 0;
  FreeLevel(gs);
  const int loaded = LoadLevel(gs, fileName);
  SetCameraOnPlayer(gs);
  gs.respawnPoint = gs.player.pos;
  // The time spent loading never reaches the world: it moves by whole steps only.
  gs.controlLock = 1;
  return loaded;
}

void UpdateLoopSounds(GameState& gs) {
  SetLoopVolume(gs, LOOP_EATING, gs.eatingVolume);
  SetLoopVolume(gs, LOOP_KIDS, gs.kidsVolume);
  gs.eatingVolume -= static_cast<float>(WORLD_STEP);
  if (gs.eatingVolume < 0.0f) gs.eatingVolume = 0.0f;
  if (gs.eatingVolume == 0.0f) StopLoop(gs, LOOP_EATING);
}

void UpdatePlayer(GameState& gs) {
  const double now = WorldTime(gs);
  const bool confirm = ActionDown(gs, ACTION_CONFIRM) != 0;

  if (gs.gameOver) {
    if (now > gs.inputLockUntil && (confirm || ActionDown(gs, ACTION_BACK))) {
      gs.inputLockUntil = static_cast<float>(now + KEY_DEBOUNCE);
      gs.leaveLevel = 1;
    }
    return;
  }

  if (now > gs.inputLockUntil && ActionDown(gs, ACTION_PAUSE)) {
    gs.inputLockUntil = static_cast<float>(now + KEY_DEBOUNCE);
    gs.paused = gs.paused ? 0 : 1;
  }

  if (gs.paused) {
    if (now > gs.inputLockUntil) {
      if (confirm) {
        gs.inputLockUntil = static_cast<float>(now + KEY_DEBOUNCE);
        if (gs.pauseSelection == 1) gs.leaveLevel = 1;
        PlaySound(gs, SOUND_GRENADE_LAUNCHER);
        gs.paused = 0;
        gs.pauseSelection = 0;
      }
      if (ActionDown(gs, ACTION_MENU_UP) || ActionDown(gs, ACTION_MENU_DOWN) ||
          ActionDown(gs, ACTION_MENU_LEFT) || ActionDown(gs, ACTION_MENU_RIGHT)) {
        gs.inputLockUntil = static_cast<float>(now + KEY_DEBOUNCE);
        PlaySound(gs, SOUND_BOUNCE);
        gs.pauseSelection = static_cast<std::uint8_t>(1 - gs.pauseSelection);
      }
    }
    return;
  }

  if (gs.dialog.active == 0) WalkAndJump(gs);
  if (ActionDown(gs, ACTION_FIRE)) FireShotgun(gs);
  if (ActionDown(gs, ACTION_GRENADE)) LaunchGrenade(gs);
}

void UpdateStatus(GameState& gs) {
  if (gs.paused || gs.gameOver) return;
  const double now = WorldTime(gs);
  const double dt = WORLD_STEP;
  if (gs.infected) {
    gs.infectionPulse += static_cast<float>(dt * 6.0);
    const double rate = gs.settings.difficulty * 0.0015 + 0.002;
    gs.infection += static_cast<float>(dt * rate);
    if (gs.infection > 1.0f) gs.infection = 1.0f;
  }
  Actor& p = gs.player;
  if (p.pos.y < PIT_DEPTH && gs.pitIsDeadly) {
    AddBloodBurst(gs, p.pos.x, p.pos.y);
    gs.health = 0.0f;
  }
  if (p.pos.y < FATAL_DEPTH) gs.health = 0.0f;
  // Once the hunter reaches the map's spawn point, a death puts him back there instead of at
  // the start of the map: a long walk back under the boss's missiles is no second chance.
  if (gs.hasRespawnMarker && std::fabs(p.pos.x - gs.respawnMarker.x) < RESPAWN_MARKER_REACH &&
      std::fabs(p.pos.y - gs.respawnMarker.y) < RESPAWN_MARKER_REACH * 2.0f)
    gs.respawnPoint = gs.respawnMarker;
  if (gs.infection >= 1.0f) {
    gs.gameOver = 1;
    gs.inputLockUntil = static_cast<float>(now + END_KEYS_DELAY);
  }
  // At or below 0: a missile's hit takes health without stopping at 0, and such a hunter must
  // die like any other instead of walking on with negative health.
  if (!(gs.health > 0.0f)) {
    if (gs.lives < 2) {
      if (!gs.gameOver) gs.inputLockUntil = static_cast<float>(now + END_KEYS_DELAY);
      gs.gameOver = 1;
    } else {
      p.pos = gs.respawnPoint;
      gs.health = RESPAWN_HEALTH;
      gs.lives -= 1;
      gs.deaths += 1;
      gs.lifeLostFade = 1.0f;
    }
  }
}
