// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the menu frames: the title picture and items, the loading notice, the controls list.
#include "app/title.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "app/menu_state.h"
#include "app/options.h"
#include "app/overlay_backdrop.h"
#include "app/player_maps.h"
#include "app/records_screen.h"
#include "app/title_items.h"
#include "engine/actions.h"
#include "engine/display.h"
#include "platform/font.h"
#include "platform/render.h"
#include "view/view_state.h"

namespace {

const Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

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
  DrawRecordsScreen();
  End2D();
  EndFrame();
}

void DrawTitleScreen() {
  const float W = Width(), H = Height();
  // Text and tiles switch texturing off behind them, so the picture switches it on for itself.
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, MenuState.titleTexture);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  // The picture is 4:3: in a window of another shape it keeps its shape and is shown whole,
  // with bars beside it (wider windows) or above and below it (taller ones).
  const float pw = W < H * 4.0f / 3.0f ? W : H * 4.0f / 3.0f, ph = pw * 0.75f;
  const float x0 = (W - pw) / 2, x1 = x0 + pw, y0 = (H - ph) / 2, y1 = y0 + ph;
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(x0, y1);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(x1, y1);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(x1, y0);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(x0, y0);
  glEnd();
  glDisable(GL_TEXTURE_2D);

  if (MenuState.screen != SCREEN_TITLE) return;
  const BitmapFont& font = TheView().titleFont;
  const float s = W * 0.609f / 640.0f;
  const int n = TitleItemCount();
  // The items stand 52.8 apart from the middle down, closer where a wide window leaves no room.
  const float room = (H / 2 - 40.0f * s) / static_cast<float>(n > 1 ? n - 1 : 1);
  const float step = room < 52.8f * s ? room : 52.8f * s;
  for (int i = 0; i < n; ++i) {
    const std::string text = TitleItemText(i);
    const float w = static_cast<float>(TextWidth(font, text));
    const float h = static_cast<float>(TextHeight(font, text));
    const float y = H / 2 - h * s / 2 + i * step;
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
  // The pad's buttons stand at the right, inside the title picture however wide the window.
  const float pictureWidth = W < H * 4.0f / 3.0f ? W : H * 4.0f / 3.0f;
  const float padX = W / 2 + 0.28f * pictureWidth;
  const Color4 grey{0.75f, 0.75f, 0.75f, 1.0f};
  struct Row {
    std::string text, pad;
    float left, right, y;
  };
  Row rows[CONTROL_ROWS];
  float x0 = W, x1 = 0.0f;
  for (int i = 0; i < CONTROL_ROWS; ++i) {
    Row& r = rows[i];
    r.text = ControlRowText(i, r.pad);
    const float w = static_cast<float>(TextWidth(font, r.text));
    const float h = static_cast<float>(TextHeight(font, r.text));
    r.y = top - h * s / 2 + i * step;
    r.left = W / 2 - w * s / 2, r.right = W / 2 + w * s / 2;
    if (i < GAME_ACTION_COUNT) {
      // The colons line up on the centre line.
      const std::string head = r.text.substr(0, r.text.find(':') + 1);
      r.left = W / 2 - TextWidth(font, head) * s;
      r.right = r.left + w * s;
      r.pad = "pad " + r.pad;
      x1 = std::max(x1, padX + TextWidth(font, r.pad) * s * 0.8f);
    }
    x0 = std::min(x0, r.left - 13.54f * s - 30.0f * s);
    x1 = std::max(x1, r.right + 13.54f * s + 30.0f * s);
  }
  // A dark panel behind the list: the picture's lit windows and trees do not show through the
  // letters.
  const float margin = 8.0f * s;
  glDisable(GL_TEXTURE_2D);
  glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
  glBegin(GL_QUADS);
  glVertex2f(x0 - margin, rows[0].y - margin);
  glVertex2f(x0 - margin, rows[CONTROL_ROWS - 1].y + step + margin);
  glVertex2f(x1 + margin, rows[CONTROL_ROWS - 1].y + step + margin);
  glVertex2f(x1 + margin, rows[0].y - margin);
  glEnd();
  for (int i = 0; i < CONTROL_ROWS; ++i) {
    const Row& r = rows[i];
    if (i < GAME_ACTION_COUNT) PrintText(font, padX, r.y, s * 0.8f, r.pad, grey);
    PrintText(font, r.left, r.y, s, r.text, kWhite);
    if (i != selected) continue;
    const float m = 30.0f * s;
    DrawMenuTile(r.left - 13.54f * s - m, r.y, m, 0.0625f, 1.0f);
    DrawMenuTile(r.right + 13.54f * s, r.y, m, 0.0625f, 1.0f);
  }
}

void DrawMenuTile(float x, float y, float size, float u, float v) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, MenuState.tilesTexture);
  DrawTile(x, y, size, u, v, 0.0625f);
  glDisable(GL_TEXTURE_2D);
}
