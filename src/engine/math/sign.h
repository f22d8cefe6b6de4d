// SPDX-License-Identifier: GPL-3.0-or-later
// The sign of a number as the game's rules compare it.
//
// Interface: `Sign(v)` is -1, 0 or 1 by the sign of v (0 for NaN).
#pragma once

inline float Sign(float v) { return static_cast<float>((v > 0.0f) - (v < 0.0f)); }
