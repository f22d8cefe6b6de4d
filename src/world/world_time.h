// SPDX-License-Identifier: GPL-3.0-or-later
// The world's time: whole fixed steps since the hunt's world was made.
//
// Interface:
//   WORLD_STEP      the step's length in seconds (1/128: exact in binary, so every step lasts
//                   the same number and a run repeats to the last bit).
//   WorldTime(gs)   the time of the step being run, in seconds: its number (gs.steps, 1 in the
//                   first step) times WORLD_STEP. Every deadline of the rules ("...At",
//                   "...Until") is such a time, compared strictly with WorldTime, and every rate
//                   moves by its per-second amount times WORLD_STEP in a step.
// The world reads no clock of the machine: a hunt plays the same at any frame rate and in a
// replay.
#pragma once

#include "world/game_state.h"

constexpr double WORLD_STEP = 1.0 / 128.0;

inline double WorldTime(const GameState& gs) { return static_cast<double>(gs.steps) * WORLD_STEP; }
