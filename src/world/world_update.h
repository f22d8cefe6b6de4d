// SPDX-License-Identifier: GPL-3.0-or-later
// The world update of one step: the physics walk over the player and the entity lists, with
// the zombies' and the boss's thinking walks, in the game's fixed order.
//
// Interface:
//   UpdateWorld(gs)   does nothing while `paused` or while the dialog is open; otherwise steps
//                     the player, then walks `projectiles`, `zombies` (then ThinkZombie over
//                     them), `effects` and `bosses` (then ThinkBoss), each walk removing the
//                     actors its step reports. Characters and power-ups are not stepped here.
//                     It keeps running after the game is over.
//   StepActors(gs, list)   one remove-if walk of StepActor over a list.
//   UpdateWorldWith(gs, collide)   UpdateWorld with a chosen collision loop (the benchmark's
//                     reference runs the plain one).
#pragma once

#include "data/named_list.h"
#include "world/physics.h"

struct GameState;

void UpdateWorld(GameState& gs);
void StepActors(GameState& gs, NamedList& list, CollideFn collide = CollideLineMap);
void UpdateWorldWith(GameState& gs, CollideFn collide);
