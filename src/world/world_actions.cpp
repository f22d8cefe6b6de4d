// SPDX-License-Identifier: GPL-3.0-or-later
// One step's actions with the world's own hold-over of actions held across a change of scene.
#include "world/world_actions.h"

#include "engine/actions.h"
#include "world/game_state.h"

namespace {

bool Valid(int action) { return action >= 0 && action < ACTION_COUNT; }

}  // namespace

int ActionDown(GameState& gs, int action) {
  if (!Valid(action)) return 0;
  const int raw = gs.actions.down[action];
  if (gs.heldOver[action]) {
    // Let go, or pressed afresh in this step: the action counts again.
    const bool fresh = gs.actions.pressed[action] != 0;
    if (!raw || fresh) gs.heldOver[action] = 0;
    if (!fresh) return 0;
  }
  return raw;
}

int ActionPressed(GameState& gs, int action) {
  if (!Valid(action)) return 0;
  if (gs.actions.pressed[action]) gs.heldOver[action] = 0;
  return gs.actions.pressed[action];
}

void SuppressHeldActions(GameState& gs) {
  for (int a = 0; a < ACTION_COUNT; ++a)
    if (gs.actions.down[a]) gs.heldOver[a] = 1;
}
