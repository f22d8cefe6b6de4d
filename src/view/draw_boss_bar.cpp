// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing Vexil's health bar.
#include "view/draw_boss_bar.h"

#include <GL/gl.h>

#include <string>

#include "data/named_list.h"
#include "engine/display.h"
#include "platform/font.h"
#include "view/view_state.h"
#include "world/game_state.h"

namespace {

void Rect(float x0, float y0, float x1, float y1) {
  glBegin(GL_QUADS);
  glVertex2f(x0, y0);
  glVertex2f(x0, y1);
  glVertex2f(x1, y1);
  glVertex2f(x1, y0);
  glEnd();
}

}  // namespace

bool BossBarShown(const GameState& gs) {
  return gs.bossFightActive && !gs.bossDead && !gs.gameOver && count(gs.bosses) > 0;
}

// The bar is laid out for a 640-pixel-wide screen and scaled by s; at W = 1280, s = 2, so x0 =
// 400, x1 = 880, y0 = 48 and y1 = 68.
void BossBarRect(float& x0, float& y0, float& x1, float& y1) {
  const float W = static_cast<float>(DisplaySettings.width), s = W / 640.0f;
  x0 = W / 2.0f - 120.0f * s;
  x1 = W / 2.0f + 120.0f * s;
  y0 = 24.0f * s;
  y1 = y0 + 10.0f * s;
}

void DrawBossBar(const GameState& gs) {
  if (!BossBarShown(gs)) return;
  float x0, y0, x1, y1;
  BossBarRect(x0, y0, x1, y1);
  const float s = static_cast<float>(DisplaySettings.width) / 640.0f;
  float health = gs.bossHealth;
  // Written as a negated comparison so a NaN health also becomes 0, not just values at or below
  // zero.
  if (!(health > 0.0f)) health = 0.0f;
  if (health > 1.0f) health = 1.0f;

  glDisable(GL_TEXTURE_2D);
  glColor4f(0.05f, 0.02f, 0.02f, 0.75f);
  // A 2s margin around the bar gives the dark frame behind the track.
  Rect(x0 - 2.0f * s, y0 - 2.0f * s, x1 + 2.0f * s, y1 + 2.0f * s);
  glColor4f(0.25f, 0.05f, 0.05f, 0.9f);
  Rect(x0, y0, x1, y1);
  // The fill runs from a dark to a bright red, so even a sliver reads as blood.
  const float xf = x0 + (x1 - x0) * health;
  // The colour changes between the left and right corner pairs, so GL blends the red across the
  // fill; at health 0.25 on the 1280 layout the fill ends at xf = 520.
  glBegin(GL_QUADS);
  glColor4f(0.55f, 0.0f, 0.0f, 1.0f);
  glVertex2f(x0, y0);
  glVertex2f(x0, y1);
  glColor4f(0.95f, 0.15f, 0.1f, 1.0f);
  glVertex2f(xf, y1);
  glVertex2f(xf, y0);
  glEnd();

  const BitmapFont& font = TheView().titleFont;
  const std::string name = "Vexil";
  const float scale = 0.5f * s;
  const float w = static_cast<float>(TextWidth(font, name)) * scale;
  const float h = static_cast<float>(TextHeight(font, name)) * scale;
  // The name is centred on the bar, and its bottom sits 3s above the bar's top.
  PrintText(font, (x0 + x1) / 2.0f - w / 2.0f, y0 - 3.0f * s - h, scale, scale, name,
            Color4{1.0f, 0.9f, 0.85f, 1.0f});
  // Disabled again after printing, so the function ends with texturing off whatever state the text
  // drawing left behind.
  glDisable(GL_TEXTURE_2D);
}
