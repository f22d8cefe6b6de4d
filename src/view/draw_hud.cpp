// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the HUD.
#include "view/draw_hud.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "engine/display.h"
#include "platform/font.h"
#include "view/draw_tile.h"
#include "view/view_state.h"
#include "world/game_state.h"

namespace {

constexpr float kCell = 0.0625f;    // one cell of the 16x16 atlas
constexpr float kHalf = 0.03125f;   // the bars' half cells

void SpriteTexturing() {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, TheView().spriteTexture);
}

// The panel: a full-width quad from y = 0 to `height`, each edge in its own colour.
void PanelQuad(float width, float height, const float top[4], const float bottom[4]) {
  glBegin(GL_QUADS);
  glColor4fv(top);
  glVertex2f(0.0f, 0.0f);
  glColor4fv(bottom);
  glVertex2f(0.0f, height);
  glVertex2f(width, height);
  glColor4fv(top);
  glVertex2f(width, 0.0f);
  glEnd();
}

struct BarCells {
  float x0;
  float frameStart;                 // v of the frame's start tile (u 0.5625)
  float capStart[2], body[2], capEnd[2];
};

const BarCells kHealthBar = {0.97f, 0.375f, {0.375f, 0.375f}, {0.40625f, 0.375f},
                             {0.5625f, 0.3125f}};
const BarCells kInfectionBar = {27.46f, 0.34375f, {0.375f, 0.34375f}, {0.40625f, 0.34375f},
                                {0.59375f, 0.3125f}};

void DrawBarFrame(const BarCells& bar, float u, float y) {
  const float x0 = bar.x0 * u;
  DrawAtlasTile(x0, y, u, 0.5625f, bar.frameStart, kHalf);
  for (int i = 1; i <= 17; ++i) DrawAtlasTile(x0 + i * u, y, u, 0.5625f, 0.28125f, kHalf);
  DrawAtlasTile(x0 + 18.0f * u, y, u, 0.59375f, 0.28125f, kHalf);
}

void DrawBar(const BarCells& bar, int tiles, float u, float y) {
  const float x0 = bar.x0 * u;
  DrawAtlasTile(x0, y, u, bar.capStart[0], bar.capStart[1], kHalf);
  for (int i = 1; i <= tiles; ++i) DrawAtlasTile(x0 + i * u, y, u, bar.body[0], bar.body[1], kHalf);
  DrawAtlasTile(x0 + (tiles + 1) * u, y, u, bar.capEnd[0], bar.capEnd[1], kHalf);
}

// A bar in place, a little lower, and upside down below the panel's middle: three faint
// copies that add up to a glow.
void DrawBarThrice(const BarCells& bar, int tiles, float u, float y) {
  DrawBar(bar, tiles, u, y);
  DrawBar(bar, tiles, u, y + 0.131f * u);
  glPushMatrix();
  glScalef(1.0f, -1.0f, 1.0f);
  glTranslatef(0.0f, -6.57f * u, 0.0f);
  glDisable(GL_CULL_FACE);  // the mirror turns the tiles' backs to the viewer
  DrawBar(bar, tiles, u, y);
  glEnable(GL_CULL_FACE);
  glPopMatrix();
}

// The ornamental row under the bars: which cell lies at which x (in u).
struct RowTile {
  float x;
  float u, v;
};
const RowTile kRow[] = {
    {1.38f, 0.5f, 0.1875f},     {2.0f, 0.5f, 0.1875f},      {12.0f, 0.5f, 0.1875f},
    {14.0f, 0.5f, 0.1875f},     {16.0f, 0.5f, 0.1875f},     {18.0f, 0.5f, 0.1875f},
    {28.0f, 0.5f, 0.1875f},     {30.0f, 0.5f, 0.1875f},     {32.0f, 0.5f, 0.1875f},
    {34.0f, 0.5f, 0.1875f},     {44.0f, 0.5f, 0.1875f},     {44.612f, 0.5f, 0.1875f},
    {4.0f, 0.1875f, 0.125f},    {20.0f, 0.1875f, 0.125f},   {36.0f, 0.1875f, 0.125f},
    {6.0f, 0.1875f, 0.0625f},   {22.0f, 0.1875f, 0.0625f},  {38.0f, 0.1875f, 0.0625f},
    {8.0f, 0.5625f, 0.25f},     {24.0f, 0.5625f, 0.25f},    {40.0f, 0.5625f, 0.25f},
    {10.0f, 0.5625f, 0.1875f},  {26.0f, 0.5625f, 0.1875f},  {42.0f, 0.5625f, 0.1875f},
};

}  // namespace

float HudUnit() {
  // The HUD is laid out for a 4:3 picture: a wider one keeps its height (the world it covers
  // stays the same) and gets it centred, the panel and its fringe running on to the sides.
  const float w = static_cast<float>(DisplaySettings.width);
  const float h43 = static_cast<float>(DisplaySettings.height) * 4.0f / 3.0f;
  return (w < h43 ? w : h43) * 13.5f / 640.0f;
}

float HudPanelTop() {
  const float u = HudUnit();
  return DisplaySettings.height - 4.0f * u - 4.0f * 0.2f * u;
}

int BarTiles(float value) {
  const float n = std::nearbyint(17.0f * value);
  if (!(n > 0.0f)) return 0;
  return n > 17.0f ? 17 : static_cast<int>(n);
}

void DrawHud(const GameState& gs) {
  const float W = static_cast<float>(DisplaySettings.width);
  const float u = HudUnit(), q = 0.2f * u;
  const float panelHeight = 4.0f * u + 4.0f * q;
  const float red[4] = {0.4f, 0.0f, 0.0f, 1.0f}, grey[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  const float clearRed[4] = {0.4f, 0.0f, 0.0f, 0.0f};

  glPushMatrix();
  glTranslatef(0.0f, HudPanelTop(), 0.0f);
  glDisable(GL_TEXTURE_2D);
  PanelQuad(W, panelHeight, red, grey);
  const float xOffset = (W - u * 640.0f / 13.5f) / 2.0f;
  glTranslatef(xOffset, 0.0f, 0.0f);

  // Gravestones scattered along the panel, fainter the higher their spot lies.
  SpriteTexturing();
  for (int i = 0; i < 32; ++i) {
    const Vec2 spot = TheView().hudSpots[i];
    const float a = 0.6f * spot.y + 0.2f;
    glColor4f(1.0f - a, 1.0f - a, 1.0f - a, a);
    DrawAtlasTile(spot.x * u, 0.0f, 4.8f * u, 0.0f, 0.75f, 0.25f);
  }
  glDisable(GL_TEXTURE_2D);
  glTranslatef(-xOffset, 0.0f, 0.0f);
  PanelQuad(W, panelHeight, clearRed, grey);
  glTranslatef(xOffset, 0.0f, 0.0f);
  SpriteTexturing();
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

  DrawAtlasTile(18.4f * u, 0.635f * u, 1.66f * u, 0.5f, 0.3125f, kCell);
  DrawAtlasTile(27.6f * u, 0.3f * u, 1.76f * u, 0.125f, 1.0f, kCell);
  glColor4f(0.277f, 0.071f, 0.051f, 1.0f);
  // The fringe runs the whole width, in step with the centred layout.
  const int firstTile = -static_cast<int>(std::ceil(xOffset / u));
  for (int i = firstTile; i < 48 - firstTile; ++i) DrawAtlasTile(i * u, -u, u, 0.25f, 0.25f, 0.125f);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  DrawAtlasTile(22.14f * u, 0.0f, 3.2f * u, 0.5f, 0.125f, 0.125f);
  if (gs.lives > 1) DrawAtlasTile(21.07f * u, 0.0f, 1.81f * u, 0.5f, 0.125f, 0.125f);
  if (gs.lives > 2) DrawAtlasTile(24.54f * u, 0.0f, 1.81f * u, 0.5f, 0.125f, 0.125f);

  const float barY = 9.24f * q + u;
  DrawBarFrame(kHealthBar, u, barY);
  DrawBarFrame(kInfectionBar, u, barY);
  const float rowY = 2.0f * u + 3.0f * q, shift = 1.41f * q;
  for (const RowTile& t : kRow) DrawAtlasTile(t.x * u - shift, rowY, 2.0f * u, t.u, t.v, kCell);

  if (gs.health > 0.0f) {
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    DrawBarThrice(kHealthBar, BarTiles(gs.health), u, barY);
  }
  if (gs.infection > 0.0f) {
    glColor4f(1.0f, 1.0f, 1.0f, 0.25f * std::sin(gs.infectionPulse) + 0.5f);
    DrawBarThrice(kInfectionBar, BarTiles(gs.infection), u, barY);
  }

  const Color4 white(1.0f, 1.0f, 1.0f, 1.0f);
  const float label = 0.056f * u;
  PrintText(TheView().titleFont, 0.891f * u, 0.458f * u, label, label, "Health", white);
  PrintText(TheView().titleFont, 40.2f * u, 0.458f * u, label, label, "Infection", white);
  const float small = 0.04f * u;
  const std::string shells = std::to_string(gs.shells);
  PrintText(TheView().textFont, 20.0f * u, 1.72f * u, small, small, std::to_string(gs.grenades), white);
  PrintText(TheView().textFont, 27.4f * u - TextWidth(TheView().textFont, shells) * small, 1.72f * u, small,
            small, shells, white);
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}
