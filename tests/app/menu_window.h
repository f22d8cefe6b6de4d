// A real game window for the shell's tests that need one (drawing, the window-closed check).
//
// Interface: `OpenMenuWindow(width, height)` opens a 32-bit window through the game's own
// `TryOpenWindow` and `InitGL`; false when there is no display. `CloseMenuWindow()` ends it (each
// test opens its own, so no test sees another's GL state). `ReadPixel(x, y)` reads the back buffer
// with y counted from the top row.
#pragma once

#include <cstdint>

struct Pixel {
  uint8_t r, g, b, a;
};

bool OpenMenuWindow(int width = 640, int height = 480);
void CloseMenuWindow();
Pixel ReadPixel(int x, int y);
