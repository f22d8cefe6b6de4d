// SPDX-License-Identifier: GPL-3.0-or-later
// The hunter: the actions of one step (pause menu, the end of the hunt, the map jump, walking,
// jumping, both weapons), the two ambient loops, and the status step (infection, deadly falls,
// lost lives, the end of the hunt).
//
// Interface:
//   UpdateLoopSounds(gs)   the eating and kids loops at their volumes times the effects volume;
//                          the eating loop fades 1.0 per second and is stopped once silent.
//   UpdatePlayer(gs, hooks)  the rest of the player's frame, after the window check, the loop
//                          sounds and the level music that the hunt does first: leaving after the
//                          end of the hunt, the pause toggle and menu, a pending map jump, then
//                          (dialog closed) walking and jumping, then FireShotgun / LaunchGrenade
//                          while the fire / grenade actions are held.
//   UpdateStatus(gs)       after the world update, unless paused or over: infection grows, a
//                          deadly pit or a fall out of the world takes all health, full
//                          infection or the last life lost ends the hunt, any other death puts
//                          the hunter back at `respawnPoint` with half health.
//   PlayerHooks            what a map jump needs from outside the world: `levelLoaded` records
//                          the new background (a display list) and may be null.
// Actions come from engine/actions.h, never keys; sounds from world_sounds.h.
#pragma once

struct GameState;

struct PlayerHooks {
  void (*levelLoaded)(GameState& gs) = nullptr;
};

constexpr double KEY_DEBOUNCE = 0.3;
constexpr double END_KEYS_DELAY = 3.0;
constexpr float WALK_ACCEL = 0.226f;
constexpr float WALK_LIMIT = 0.452f;
constexpr float JUMP_VELOCITY = 0.7633f;
constexpr double AIR_CONTROL_AFTER = 0.26;
constexpr float AIR_REVERSAL = 0.8f;
constexpr double WALK_ANIM_RATE = 8.0;
constexpr float AIR_ANIM_PHASE = 1.25f;
constexpr float MAP_JUMP_REACH = 0.05f;
constexpr float PIT_DEPTH = -0.5f;
constexpr float FATAL_DEPTH = -1.0f;
constexpr float RESPAWN_HEALTH = 0.5f;

void UpdateLoopSounds(GameState& gs);
void UpdatePlayer(GameState& gs, const PlayerHooks& hooks);
void UpdateStatus(GameState& gs);
