// Opening and reading back the shell tests' window.
#include "menu_window.h"

#include "app/display.h"
#include "engine/display.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <chrono>

bool OpenMenuWindow(int width, int height) {
  if (!std::getenv("DISPLAY")) return false;
  DisplaySettings.bits = 32;
  DisplaySettings.width = width;
  DisplaySettings.height = height;
  DisplaySettings.windowMode = GLFW_WINDOW;
  std::string why;
  // The X server starts over when its last client leaves, so a window opened right after the
  // previous test closed its own may find the display busy for a moment.
  bool opened = false;
  for (int attempt = 0; attempt < 40 && !opened; ++attempt) {
    if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    opened = TryOpenWindow(why);
  }
  if (!opened) {
    std::fprintf(stderr, "no test window: %s\n", why.c_str());
    return false;
  }
  InitGL();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  return true;
}

void CloseMenuWindow() { CloseWindow(); }

Pixel ReadPixel(int x, int y) {
  glFinish();
  Pixel p{0, 0, 0, 0};
  glReadPixels(x, DisplaySettings.height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
  return p;
}
