// SPDX-License-Identifier: GPL-3.0-or-later
// The hunt's full-screen notices and the fades they carry from frame to frame.
#include "app/overlay_notices.h"

#include <GL/gl.h>

#include "app/hunt_record.h"
#include "app/overlay_backdrop.h"
#include "engine/display.h"
#include "platform/font.h"
#include "view/view_state.h"
#include "world/game_state.h"

namespace {

float Width() { return static_cast<float>(DisplaySettings.width); }
float Height() { return static_cast<float>(DisplaySettings.height); }
float BaseScale() { return Width() / 640.0f; }

const char* const kPauseItems[2] = {"Return to The Hunt", "Run Away"};
constexpr float kPauseItemStep = 47.21f;  // item i sits (i + 1) steps below the centre, at s2

}  // namespace

void DrawCentredText(const std::string& text, float scale, float dy, float alpha) {
  const BitmapFont& font = TheView().titleFont;
  const float x = Width() / 2 - TextWidth(font, text) * scale / 2;
  const float y = Height() / 2 - TextHeight(font, text) * scale / 2 + dy;
  PrintText(font, x, y, scale, scale, text, Color4{1.0f, 1.0f, 1.0f, alpha});
}

void DrawPauseMenu(const GameState& gs) {
  if (!(gs.pauseFade > 0.0f)) return;
  const float a = gs.pauseFade;
  const float s = BaseScale();
  // The world, the dialog and the HUD dim under the menu, so its white text reads on any of
  // them (the hunter stands just where "Run Away" goes).
  glDisable(GL_TEXTURE_2D);
  glColor4f(0.0f, 0.0f, 0.0f, 0.6f * a);
  glBegin(GL_QUADS);
  glVertex2f(0.0f, 0.0f);
  glVertex2f(0.0f, Height());
  glVertex2f(Width(), Height());
  glVertex2f(Width(), 0.0f);
  glEnd();
  const float s2 = s * 0.48f;
  DrawCentredText("Paused", s, -13.7f * s, a);
  for (int i = 0; i < 2; ++i) DrawCentredText(kPauseItems[i], s2, (i + 1) * kPauseItemStep * s2, a);

  if (gs.pauseSelection > 1) return;  // no such item: nothing to mark
  // The markers keep the colour the last text left current: white at the menu's opacity.
  const std::string item = kPauseItems[gs.pauseSelection];
  const float w = static_cast<float>(TextWidth(TheView().titleFont, item));
  const float h = static_cast<float>(TextHeight(TheView().titleFont, item));
  const float dy = (gs.pauseSelection + 1) * kPauseItemStep * s2;
  const float m = 26.97f * s2;
  const float ym = Height() / 2 - h * s2 / 2 + dy + 5.72f * s2;
  const float W = Width();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, TheView().spriteTexture);
  DrawTile(W / 2 - w * s2 / 2 - 13.42f * s2 - m, ym, m, 0.125f, 1.0f, 0.0625f);
  DrawTile(W / 2 + w * s2 / 2 + 13.42f * s2, ym, m, 0.125f, 1.0f, 0.0625f);
  glDisable(GL_TEXTURE_2D);
}

void DrawJumpLoading(const GameState& gs) {
  if (gs.mapJump.pending == 1) DrawCentredText("Loading...", BaseScale(), 0.0f, 1.0f);
}

void DrawLivesNotice(const GameState& gs) {
  if (gs.lifeLostFade == 0.0f) return;
  const float a = gs.lifeLostFade;
  const char* text = gs.lives == 1 ? "Last Life" : (gs.lives == 2 ? "2 Lives Remaining" : "");
  DrawCentredText(text, BaseScale(), 0.0f, a);
}

void DrawGameOver(const GameState& gs) {
  // A won hunt is over too, but it says so in its own words.
  if (!(gs.gameOverFade > 0.0f) || gs.bossDead) return;
  const float s = BaseScale();
  DrawCentredText("Game Over", s, 0.0f, gs.gameOverFade);
  if (gs.infection == 1.0f)
    DrawCentredText("Infection has taken over!", s, -50.0f * s, gs.gameOverFade);
}

void DrawVictory(const GameState& gs) {
  if (gs.bossDead == 0 || !(gs.gameOverFade > 0.0f)) return;
  const float s = BaseScale();
  DrawCentredText("Vexil Is Dead! You Win!", s, 0.0f, gs.gameOverFade);
}

void DrawReplayMark() {
  const BitmapFont& font = TheView().titleFont;
  const float s = BaseScale() * 0.5f;
  PrintText(font, 10.0f * BaseScale(), 8.0f * BaseScale(), s, s, "Replay",
            Color4{1.0f, 1.0f, 1.0f, 0.8f});
}

void DrawHuntNotices(const GameState& gs) {
  if (ReplayActive()) DrawReplayMark();
  // One notice at a time, the one that matters most: the map being loaded, the pause menu, the
  // end of the hunt, and only then a life lost (never under a dialog's open box).
  if (gs.mapJump.pending == 1) {
    DrawJumpLoading(gs);
  } else if (gs.pauseFade > 0.0f) {
    DrawPauseMenu(gs);
  } else if (gs.gameOverFade > 0.0f) {
    DrawGameOver(gs);
    DrawVictory(gs);
    DrawTally(gs);
  } else if (!gs.dialog.active) {
    DrawLivesNotice(gs);
  }
}
