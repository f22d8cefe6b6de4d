// SPDX-License-Identifier: GPL-3.0-or-later
// One fixed step of a hunt: everything that moves the world, in the game's order.
//
// Interface:
//   WorldStep(gs, actions)  one step on the actions of this step (held, and pressed since the
//                           step before; engine/actions.h): the events of the step before are
//                           emptied, the step count moves on by one (and with it WorldTime), the
//                           actions held in a hunt's first step are held over until let go, then
//                           a discarded random draw, the dialog, the loop levels and the player's
//                           update, the entity walks, the status step, the camera, the power-ups'
//                           pickup and fading, the rising character, and the fades of the notices.
//                           What the shell must do afterwards is in gs.events (world_events.h); a
//                           map jump asked for there is taken with TakeMapJump (player.h) before
//                           the next step.
// The step reads nothing but the world and the actions it is given: no clock, no device, no
// global; the game, the replays, the test players and the tests all run it.
#pragma once

#include "engine/actions.h"
#include "world/world_time.h"

struct GameState;

void WorldStep(GameState& gs, const ActionTable& actions);
