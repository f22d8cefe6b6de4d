// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the dialog box.
#include "view/draw_dialog.h"

#include <GL/gl.h>

#include "engine/display.h"
#include "platform/font.h"
#include "world/dialog_line.h"
#include "view/view_state.h"
#include "world/game_state.h"

void PortraitCell(const std::string& sprite, float& s, float& t) {
  if (sprite == "SI_HOTCHICK") {
    s = 0.5f, t = 0.6875f;
  } else if (sprite == "SI_PLAYER") {
    s = 0.5f, t = 0.0625f;
  } else if (sprite == "SI_TRV") {
    s = 0.875f, t = 0.6875f;
  } else {
    s = 0.0f, t = 0.0f;
  }
}

float DialogTextTop(const BitmapFont& font, const DialogLine& line, float cy, std::size_t i) {
  // The first line is centred on cy and the rest follow it at a fixed 26 pixels, so lines of
  // different heights (one with a "g", one without) keep even gaps.
  const float h = line.textLines.empty()
                      ? 0.0f
                      : static_cast<float>(TextHeight(font, line.textLines.front()));
  return cy - h / 2.0f + 26.0f * static_cast<float>(i);
}

void DrawDialogBox(const GameState& gs) {
  // The pause menu takes the middle of the screen; the page waits under it unseen.
  if (!gs.dialog.active || gs.pauseFade > 0.0f) return;
  const float cx = DisplaySettings.width / 2.0f, cy = DisplaySettings.height / 2.0f;
  const DialogLine line = SplitDialogLine(CurrentDialogLine(gs));
  const float n = static_cast<float>(line.textLines.size());
  const Color4 white(1.0f, 1.0f, 1.0f, 1.0f);
  const BitmapFont& font = TheView().textFont;
  // The box grows with the page: its foot lies below the last line's glyphs whatever their size.
  float bottom = cy - 3.0f + 26.0f * n;
  if (!line.textLines.empty()) {
    const std::size_t last = line.textLines.size() - 1;
    const float foot = DialogTextTop(font, line, cy, last) +
                       static_cast<float>(TextHeight(font, line.textLines[last])) + 8.0f;
    if (foot > bottom) bottom = foot;
  }

  glDisable(GL_TEXTURE_2D);
  glBegin(GL_QUADS);
  glColor4f(0.4f, 0.0f, 0.0f, 0.6f);
  glVertex2f(cx - 241.0f, cy - 116.0f);
  glColor4f(0.1f, 0.1f, 0.1f, 0.6f);
  glVertex2f(cx - 241.0f, bottom);
  glVertex2f(cx + 241.0f, bottom);
  glColor4f(0.4f, 0.0f, 0.0f, 0.6f);
  glVertex2f(cx + 241.0f, cy - 116.0f);
  glEnd();

  for (std::size_t i = 0; i < line.textLines.size(); ++i) {
    const std::string& text = line.textLines[i];
    const float w = static_cast<float>(TextWidth(font, text));
    PrintText(font, cx - w / 2.0f, DialogTextTop(font, line, cy, i), text, white);
  }
  const float sw = static_cast<float>(TextWidth(font, line.speaker));
  PrintText(font, cx - sw / 2.0f, cy - 110.0f, line.speaker, white);

  float s, t;
  PortraitCell(line.sprite, s, t);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, TheView().spriteTexture);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glBegin(GL_QUADS);
  glTexCoord2f(s, t + 0.0625f);
  glVertex2f(cx - 60.0f, cy - 78.0f);
  glTexCoord2f(s, t);
  glVertex2f(cx - 60.0f, cy - 18.0f);
  glTexCoord2f(s + 0.125f, t);
  glVertex2f(cx + 60.0f, cy - 18.0f);
  glTexCoord2f(s + 0.125f, t + 0.0625f);
  glVertex2f(cx + 60.0f, cy - 78.0f);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}
