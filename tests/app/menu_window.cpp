// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and reading back the shell tests' window.
#include "menu_window.h"

#include "app/display.h"
#include "engine/display.h"
#include "platform/window.h"

#include <GL/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

bool OpenMenuWindow() {
  if (!std::getenv("DISPLAY")) return false;
  // A test that ended GLFW (a failed window opening does) leaves no context current.
  if (!GameWindow() || !glfwGetCurrentContext()) {
    DisplaySettings.bits = 32;
    DisplaySettings.width = MENU_WINDOW_WIDTH;
    DisplaySettings.height = MENU_WINDOW_HEIGHT;
    DisplaySettings.windowMode = GLFW_WINDOW;
    std::string why;
    // The X server starts over when its last client leaves, so a window opened right after
    // another test program ended may find the display busy for a moment.
    bool opened = false;
    for (int attempt = 0; attempt < 40 && !opened; ++attempt) {
      if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      opened = TryOpenWindow(why);
    }
    if (!opened) {
      SetGameWindow(nullptr);
      std::fprintf(stderr, "no test window: %s\n", why.c_str());
      return false;
    }
  }
  glfwSetWindowShouldClose(GameWindow(), 0);
  DisplaySettings.width = MENU_WINDOW_WIDTH;
  DisplaySettings.height = MENU_WINDOW_HEIGHT;
  InitGL();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  return true;
}

Pixel ReadPixel(int x, int y) {
  glFinish();
  Pixel p{0, 0, 0, 0};
  glReadPixels(x, DisplaySettings.height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
  return p;
}
