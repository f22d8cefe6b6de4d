// SPDX-License-Identifier: GPL-3.0-or-later
// The atlas square of the 2D view.
#include "view/draw_tile.h"

#include <GL/gl.h>

void DrawAtlasTile(float x, float y, float size, float u, float v, float t) {
  // Top left, bottom left, bottom right, top right: counter-clockwise on screen, so the square
  // survives back-face culling.
  glBegin(GL_QUADS);
  glTexCoord2f(u, v);
  glVertex2f(x, y);
  glTexCoord2f(u, v - t);
  glVertex2f(x, y + size);
  glTexCoord2f(u + t, v - t);
  glVertex2f(x + size, y + size);
  glTexCoord2f(u + t, v);
  glVertex2f(x + size, y);
  glEnd();
}
