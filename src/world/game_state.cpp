// SPDX-License-Identifier: GPL-3.0-or-later
// The game state's release: the line map and the entity lists go with it.
#include "world/game_state.h"

#include "world/line_map.h"

GameState::~GameState() {
  // The lists free their records through their nodes' release callbacks when they go.
  FreeLineMap(*this);
}
