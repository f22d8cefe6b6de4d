// SPDX-License-Identifier: GPL-3.0-or-later
// The GL test program's one window and its pixel read-back.
#include "gl_window.h"

#include "app/display.h"
#include "engine/display.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

bool OpenTestWindow() {
  // The lambda runs only on the first call, and every later call reuses its result, so a failed
  // open is never retried.
  static const bool opened = [] {
    DisplaySettings.bits = 32;
    DisplaySettings.width = 640;
    DisplaySettings.height = 480;
    DisplaySettings.windowMode = GLFW_WINDOW;
    std::string why;
    if (!TryOpenWindow(why)) {
      std::fprintf(stderr, "no test window: %s\n", why.c_str());
      return false;
    }
    return true;
  }();
  // InitGL runs on every successful call, so each test starts from the start state; reads come
  // from the back buffer, and pack alignment 1 keeps read rows unpadded.
  if (opened) {
    InitGL();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
  }
  return opened;
}

std::vector<Rgba> ReadArea(int x, int y, int width, int height) {
  glFinish();
  std::vector<Rgba> raw(static_cast<size_t>(width) * height);
  // GL counts rows from the bottom, so a rectangle y rows from the top starts at height - y - h: a
  // 1 x 1 read at y = 0 in 480 rows reads row 479.
  glReadPixels(x, DisplaySettings.height - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
               raw.data());
  std::vector<Rgba> rows(raw.size());
  // The rows are reversed so the returned vector holds the top row first.
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) rows[static_cast<size_t>(r) * width + c] = raw[static_cast<size_t>(height - 1 - r) * width + c];
  }
  return rows;
}

Rgba ReadPixel(int x, int y) { return ReadArea(x, y, 1, 1)[0]; }

void ClearTo(float r, float g, float b) {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
