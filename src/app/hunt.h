// SPDX-License-Identifier: GPL-3.0-or-later
// The hunt: one play of the game from "Begin Hunting" until the player leaves.
//
// Interface: `PlayLevel()` runs a whole hunt and returns to the title menu (after the player ran
// away, acknowledged the end of the game, or closed the window). `DebugNudge(clock)` moves the
// debug vector by the S/F, E/D and W/R keys, scaled by the clock's `Delta()`, and shows it at
// the terminal's top-left corner; both loops, the title menu's and the hunt's, run it every
// frame on their own clock. It does nothing unless `EnableDebugVector()` was called (--debug):
// a player's terminal is no debug console.
#pragma once

#include "engine/clock.h"

void PlayLevel();
void DebugNudge(GameClock& clock);
void EnableDebugVector();
