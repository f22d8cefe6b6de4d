// SPDX-License-Identifier: GPL-3.0-or-later
// The game state's lifetime: the one process-wide record and its release.
#include "world/game_state.h"

#include "world/line_map.h"

GameState::~GameState() {
  // The lists free their records through their nodes' release callbacks when they go.
  FreeLineMap(*this);
}

GameState& TheGameState() {
  static GameState state;
  return state;
}
