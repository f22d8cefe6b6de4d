// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the menu frames: the title picture and items, the loading notice, the controls list.
#include "app/title.h"

#include <GL/gl.h>

#include <string>

#include "app/menu_state.h"
#include "app/options.h"
#include "app/overlay_backdrop.h"
#include "app/player_maps.h"
#include "engine/actions.h"
#include "engine/display.h"
#include "platform/font.h"
#include "platform/render.h"
#include "view/view_state.h"

namespace {

const Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

const char* const kTitleItems[] = {"Begin Hunting", "Player Maps", "Controls", "Options",
                                   "Run Home to Mommy"};
constexpr int kTitleItemCount = sizeof kTitleItems / sizeof kTitleItems[0];

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// One row of the controls screen: "jump: up", its pad buttons beside it, or the two last rows.
std::string ControlRowText(int row, std::string& pad) {
  pad.clear();
  if (row == CONTROL_DEFAULTS_ROW) return "Restore Defaults";
  if (row == CONTROL_RETURN_ROW) return "Return to Title Menu";
  std::string keys = Lower(BoundKeysText(TheBindings(), row));
  for (char& c : keys)
    if (c == ',') c = '/';
  if (MenuState.rebinding == row) keys = "press a key";
  pad = Lower(PadLabel(row));
  return Lower(ActionLabel(row)) + ": " + keys;
}

float Width() { return static_cast<float>(DisplaySettings.width); }
float Height() { return static_cast<float>(DisplaySettings.height); }

}  // namespace

void DrawMenu() {
  BeginFrame();
  Begin2D();
  DrawTitleScreen();
  DrawLoadingScreen();
  DrawControlsScreen();
  DrawOptionsScreen();
  DrawResolutionScreen();
  DrawPlayerMapsScreen();
  End2D();
  EndFrame();
}

void DrawTitleScreen() {
  const float W = Width(), H = Height();
  // Text and tiles switch texturing off behind them, so the picture switches it on for itself.
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, MenuState.titleTexture);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(0.0f, H / 2 + 0.375f * W);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(W, H / 2 + 0.375f * W);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(W, H / 2 - 0.375f * W);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(0.0f, H / 2 - 0.375f * W);
  glEnd();
  glDisable(GL_TEXTURE_2D);

  if (MenuState.screen != SCREEN_TITLE) return;
  const BitmapFont& font = TheView().titleFont;
  const float s = W * 0.609f / 640.0f;
  for (int i = 0; i < kTitleItemCount; ++i) {
    const std::string text = kTitleItems[i];
    const float w = static_cast<float>(TextWidth(font, text));
    const float h = static_cast<float>(TextHeight(font, text));
    const float y = H / 2 - h * s / 2 + i * 52.8f * s;
    PrintText(font, W / 2 - w * s / 2, y, s, text, kWhite);
    if (MenuState.selection[SCREEN_TITLE] != i) continue;
    const float m = 18.42f * s;
    const float my = y + 16.9f * s;
    DrawMenuTile(W / 2 - w * s / 2 - 13.54f * s - m, my, m, 0.0f, 1.0f);
    DrawMenuTile(W / 2 + w * s / 2 + 13.54f * s, my, m, 0.0f, 1.0f);
  }
}

void DrawLoadingScreen() {
  if (MenuState.screen != SCREEN_LOADING) return;
  const float W = Width(), H = Height();
  const BitmapFont& font = TheView().titleFont;
  const std::string text = "Loading...";
  const float s = W / 640.0f;
  const float w = static_cast<float>(TextWidth(font, text));
  const float h = static_cast<float>(TextHeight(font, text));
  PrintText(font, W / 2 - w * s / 2, H / 2 - h * s / 2, s, text, kWhite);
  // Counted up to the hunt's start only; the hunt resets it.
  if (MenuState.loadingFrames < 255) ++MenuState.loadingFrames;
}

void DrawControlsScreen() {
  if (MenuState.screen != SCREEN_CONTROLS) return;
  const float W = Width(), H = Height();
  const BitmapFont& font = TheView().titleFont;
  const float s = W * 0.42f / 640.0f;
  const float step = 33.0f * s;
  const float top = H / 2 - 40.0f * s;
  const int selected = MenuState.selection[SCREEN_CONTROLS];
  for (int i = 0; i < CONTROL_ROWS; ++i) {
    std::string pad;
    const std::string text = ControlRowText(i, pad);
    const float w = static_cast<float>(TextWidth(font, text));
    const float h = static_cast<float>(TextHeight(font, text));
    const float y = top - h * s / 2 + i * step;
    float left = W / 2 - w * s / 2, right = W / 2 + w * s / 2;
    if (i < GAME_ACTION_COUNT) {
      // The colons line up on the centre line; the pad's buttons stand at the right.
      const std::string head = text.substr(0, text.find(':') + 1);
      left = W / 2 - TextWidth(font, head) * s;
      right = left + w * s;
      const Color4 grey{0.7f, 0.7f, 0.7f, 1.0f};
      PrintText(font, W * 0.78f, y, s * 0.8f, "pad " + pad, grey);
    }
    PrintText(font, left, y, s, text, kWhite);
    if (i != selected) continue;
    const float m = 30.0f * s;
    DrawMenuTile(left - 13.54f * s - m, y, m, 0.0625f, 1.0f);
    DrawMenuTile(right + 13.54f * s, y, m, 0.0625f, 1.0f);
  }
}

void DrawMenuTile(float x, float y, float size, float u, float v) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, MenuState.tilesTexture);
  DrawTile(x, y, size, u, v, 0.0625f);
  glDisable(GL_TEXTURE_2D);
}
