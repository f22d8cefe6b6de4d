// SPDX-License-Identifier: GPL-3.0-or-later
// A real game window for the shell's tests that need one (drawing, the window-closed check).
//
// Interface: `OpenMenuWindow()` makes sure the test program's one 640x600 32-bit window is open
// (opened through the game's own `TryOpenWindow`, again if another test closed GLFW) and current,
// asked to stay open, and set to the OpenGL start state by `InitGL`; false when there is no
// display. The window stays until the program ends: closing it would unload the GL driver before
// the leak check, whose reports would then name no library to leave out. `ReadPixel(x, y)` reads
// the back buffer with y counted from the top row.
#pragma once

#include <cstdint>

constexpr int MENU_WINDOW_WIDTH = 640, MENU_WINDOW_HEIGHT = 600;

struct Pixel {
  uint8_t r, g, b, a;
};

bool OpenMenuWindow();
Pixel ReadPixel(int x, int y);
