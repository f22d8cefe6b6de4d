// SPDX-License-Identifier: GPL-3.0-or-later
// The sky backdrop and the atlas tile.
#include "app/overlay_backdrop.h"

#include <GL/gl.h>

#include "engine/display.h"
#include "view/draw_tile.h"
#include "view/view_state.h"

// The sky's height comes from the width alone (0.75 W, a 4:3 shape), not from the window's height.
void DrawSky() {
  const float W = static_cast<float>(DisplaySettings.width);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, TheView().skyTexture);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glBegin(GL_QUADS);
  // v runs from 1 at the top edge to 0 at y = 0.75 W, which is what keeps the picture upright.
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(0.0f, 0.0f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(0.0f, 0.75f * W);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(W, 0.75f * W);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(W, 0.0f);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

void DrawTile(float x, float y, float size, float u, float v, float t) {
  DrawAtlasTile(x, y, size, u, v, t);
}
