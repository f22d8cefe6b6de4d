// SPDX-License-Identifier: GPL-3.0-or-later
// The per-frame clock and pacing step that both loops run, each on its own clocks.
//
// Interface: `StepLoopTimers(clock, fpsA, fpsB, pacer)` updates the loop's clock, the every-frame
// meter `fpsB` and the pacing clock, and returns the new `frameDue`: 255 in a frame whose pacing
// alarm rang, else 0. When it rang, `fpsA` is measured, the pacer restarts from 0 and its period
// grows by 1 ms while `fpsA` reads above 55 or halves while it reads below 30. The title loop's
// `UpdateMenuTimers` (title.h) is this step on `MenuState`; the hunt's is the same on `GameState`.
// `StartLoopTimers(clock, fpsA, pacer)` is how each loop starts them: the clock set to 0 and
// running, `fpsA` measuring over one frame, and the pacing alarm at 1 ms.
#pragma once

#include <cstdint>

#include "engine/clock.h"

void StartLoopTimers(GameClock& clock, FpsCounter& fpsA, GameClock& pacer);
std::uint8_t StepLoopTimers(GameClock& clock, FpsCounter& fpsA, FpsCounter& fpsB, GameClock& pacer);
