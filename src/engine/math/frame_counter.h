// SPDX-License-Identifier: GPL-3.0-or-later
// The global frame number, kept beside the math so the Ramp can step once per frame.
//
// Interface:
//   FrameCounter   number of the frame being run; 0 at start, only ever grows.
// The game's loops advance it through NextFrame (engine/clock.h); anything that must act at
// most once per frame remembers the value it last saw and compares.
#pragma once

#include <cstdint>

extern std::uint64_t FrameCounter;
