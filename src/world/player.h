// SPDX-License-Identifier: GPL-3.0-or-later
// The hunter: the actions of one step (pause menu, the end of the hunt, walking, jumping, both
// weapons), the two ambient loops, the status step (infection, deadly falls, lost lives, the end
// of the hunt), and taking a map jump.
//
// Interface:
//   UpdateLoopSounds(gs)   asks for the eating and kids loops at their levels; the eating loop
//                          fades 1.0 per second and is stopped once silent.
//   UpdatePlayer(gs)       the player's step: leaving after the end of the hunt, the pause toggle
//                          and menu, then (dialog closed) walking and jumping, then FireShotgun /
//                          LaunchGrenade while the fire / grenade actions are held. A jump at the
//                          door sets `mapJump.pending` and asks the shell for the next map.
//   UpdateStatus(gs)       after the world update, unless paused or over: infection grows, a
//                          deadly pit or a fall out of the world takes all health, full
//                          infection or the last life lost ends the hunt, any other death puts
//                          the hunter back at `respawnPoint` with half health (a life lost,
//                          counted in `deaths`). A hunter within RESPAWN_MARKER_REACH of the map's
//                          spawn point (`respawnMarker`) makes it his `respawnPoint`.
//   TakeMapJump(gs)        the shell's answer to a map jump, between two steps: the level is
//                          freed, the next one loaded (LoadLevel's result is returned), the camera
//                          and the respawn point put on the hunter, and his controls locked until
//                          he lands.
// Actions come from the step's table (world_actions.h), never keys; sounds leave as requests
// (world_events.h).
#pragma once

struct GameState;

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
constexpr float RESPAWN_MARKER_REACH = 0.1f;

void UpdateLoopSounds(GameState& gs);
void UpdatePlayer(GameState& gs);
int TakeMapJump(GameState& gs);
void UpdateStatus(GameState& gs);
