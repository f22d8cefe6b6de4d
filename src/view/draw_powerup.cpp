// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the power-ups.
#include "view/draw_powerup.h"

#include <GL/gl.h>

#include "world/actor.h"

// PowerUpCell's return value is not read here, so an unknown kind still draws, from the cell at
// (0, 0).
bool PowerUpCell(int kind, float& u, float& v) {
  switch (kind) {
    case POWERUP_HEALTH: u = 0.0f; v = 1.0f; return true;
    case POWERUP_NEEDLE: u = 0.0625f; v = 1.0f; return true;
    case POWERUP_SHELLS: u = 0.125f; v = 1.0f; return true;
    case POWERUP_GRENADES: u = 0.5f; v = 0.3125f; return true;
    default: u = 0.0f; v = 0.0f; return false;
  }
}

void DrawPowerUp(const PowerUp& p) {
  constexpr float side = 0.072f, t = 0.0625f;
  float u, v;
  PowerUpCell(p.kind, u, v);
  // The left edge lies half the 0.072 side (0.036) left of pos.x, centring the quad in x, and it
  // starts 0.0033 below the foot point.
  const float x = p.pos.x - 0.036f, y = p.pos.y - 0.0033f;
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, -0.0233f);
  // Texturing and the bound texture are left as the caller set them.
  glColor4f(1.0f, 1.0f, 1.0f, p.fade);
  glBegin(GL_QUADS);
  // v - t goes to the lower corners and v to the upper ones, so the cell's v is its top edge.
  glTexCoord2f(u, v - t);
  glVertex2f(x, y);
  glTexCoord2f(u + t, v - t);
  glVertex2f(x + side, y);
  glTexCoord2f(u + t, v);
  glVertex2f(x + side, y + side);
  glTexCoord2f(u, v);
  glVertex2f(x, y + side);
  glEnd();
  glPopMatrix();
}
