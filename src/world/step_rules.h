// SPDX-License-Identifier: GPL-3.0-or-later
// Rules that run after the camera in each step: power-ups, the rising character, the fades.
//
// Interface:
//   PowerUpStep(gs, p)   one step of a power-up: pickup when the player stands within 0.04 of
//                        it (health only below full health, the needle only while infected,
//                        shells and grenades always, adding the per-pickup amounts), then, once
//                        taken, floating up 0.4 units and fading 1.0 per second. Returns the
//                        bits POWERUP_PICKED (taken in this step: the caller plays the pickup
//                        sound) and POWERUP_GONE (faded out: the caller removes it).
//   UpdateNpc(gs, a)     a character's step: the "SI_TRV" one (kind 11) rises one unit per
//                        second once the dialog is finished, until y reaches 10, and its rising
//                        starts the boss fight.
//   MapJumpInReach(gs)   the hunter stands where jumping takes the map jump: the level has one
//                        and he is within its reach (MAP_JUMP_REACH) in x and in y, on the
//                        ground. The door shows it, so a player can find the spot.
//   StepNoticeFades(gs)  the fades of the notices drawn over the world: the pause menu and "Game
//                        Over" move 3.86 per second towards 1 while their flag is set and
//                        towards 0 while it is clear; the lives notice falls 0.3 per second to 0.
// The world's fixed step runs all three after the camera (world_step.h); drawing only reads.
#pragma once

struct GameState;
struct Actor;
struct PowerUp;

constexpr int POWERUP_PICKED = 1;
constexpr int POWERUP_GONE = 2;

int PowerUpStep(GameState& gs, PowerUp& p);
void UpdateNpc(GameState& gs, Actor& a);
bool MapJumpInReach(const GameState& gs);
void StepNoticeFades(GameState& gs);
