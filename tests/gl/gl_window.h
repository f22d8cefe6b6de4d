// SPDX-License-Identifier: GPL-3.0-or-later
// One window for the whole GL test program, opened through the game's own start-up path.
//
// Interface: `OpenTestWindow()` opens (once) a 640x480 32-bit window with `TryOpenWindow` and
// sets the start state with `InitGL`; false when there is no display. `ReadPixel(x, y)` reads the
// back buffer with y counted from the top row; `ReadArea` reads a rectangle the same way.
#pragma once

#include <cstdint>
#include <vector>

struct Rgba {
  uint8_t r, g, b, a;
};

bool OpenTestWindow();
Rgba ReadPixel(int x, int y);
std::vector<Rgba> ReadArea(int x, int y, int width, int height);  // rows top to bottom
void ClearTo(float r, float g, float b);
