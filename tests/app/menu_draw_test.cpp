// SPDX-License-Identifier: GPL-3.0-or-later
// What the menu frames put on screen, read back from a real window: the title picture's band and
// orientation (in every frame, not only the first), the markers beside the selected item, the
// loading notice, the controls screen's return markers, the sky and the atlas tile.
#include "app/hunt_keeping.h"
#include "app/menu_state.h"
#include "app/overlay_backdrop.h"
#include "app/title.h"
#include "app/title_items.h"
#include "engine/display.h"
#include "platform/font.h"
#include "platform/render.h"
#include "view/view_state.h"
#include "world/game_state.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_window.h"

namespace {

// The picture's band, 0.75 W high, leaves 60 rows above and below in this window.
constexpr int W = MENU_WINDOW_WIDTH, H = MENU_WINDOW_HEIGHT;

// A texture from rows given bottom first (texture t = 0 is the bottom of a picture).
uint32_t MakeTexture(int width, int height, const std::vector<uint32_t>& rgba) {
  uint32_t name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return name;
}

// Little-endian RGBA words.
constexpr uint32_t kRed = 0xff0000ff, kBlue = 0xffff0000, kGreen = 0xff00ff00, kYellow = 0xff00ffff;

bool Is(const Pixel& p, uint32_t colour) {
  return p.r == (colour & 0xff) && p.g == ((colour >> 8) & 0xff) && p.b == ((colour >> 16) & 0xff);
}

class MenuDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OpenMenuWindow()) GTEST_SKIP() << "needs a display";
    opened_ = true;
    MenuState = MenuStateRecord();
    // The title picture: its bottom row red, its top row blue.
    MenuState.titleTexture = MakeTexture(1, 2, {kRed, kBlue});
    // A 16x16 atlas of one-texel cells, all transparent but the top row's first two cells.
    std::vector<uint32_t> atlas(16 * 16, 0);
    atlas[15 * 16 + 0] = kGreen;   // (u, v) = (0, 1): the title markers
    atlas[15 * 16 + 1] = kYellow;  // (0.0625, 1): the controls screen's markers
    MenuState.tilesTexture = MakeTexture(16, 16, atlas);
    // The real menu font when the set-up step has placed it; the layout holds either way.
    LoadFont(TheView().titleFont, std::string(GM_SOURCE_DIR) + "/data/fonts/BlackLetter.ttf", 24);
  }
  void TearDown() override {
    if (!opened_) return;
    FreeFont(TheView().titleFont);
  }
  template <class Draw>
  void DrawFrame(Draw draw) {
    glClearColor(0, 0, 0, 1);
    BeginFrame();
    Begin2D();
    draw();
    End2D();
  }
  bool opened_ = false;
};

TEST_F(MenuDrawTest, TitlePictureFillsItsBandUprightInEveryFrame) {
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    DrawFrame([] { DrawTitleScreen(); });
    EXPECT_TRUE(Is(ReadPixel(5, 30), 0)) << "above the band";
    EXPECT_TRUE(Is(ReadPixel(5, 65), kBlue)) << "top of the picture";
    EXPECT_TRUE(Is(ReadPixel(W - 5, 290), kBlue));
    EXPECT_TRUE(Is(ReadPixel(W - 5, 310), kRed));
    EXPECT_TRUE(Is(ReadPixel(5, 535), kRed)) << "bottom of the picture";
    EXPECT_TRUE(Is(ReadPixel(5, 570), 0)) << "below the band";
    EndFrame();
  }
}

TEST_F(MenuDrawTest, MarkersStandBesideTheSelectedItemOnly) {
  const BitmapFont& font = TheView().titleFont;
  const float s = W * 0.609f / 640;
  const float m = 18.42f * s;
  for (bool checkpoint : {false, true}) {
    TheSavedHunts().haveCheckpoint = checkpoint;
    const int n = TitleItemCount();
    ASSERT_EQ(n, checkpoint ? 7 : 6);
    for (int selected = 0; selected < n; ++selected) {
      SCOPED_TRACE(::testing::Message() << selected << (checkpoint ? " with Continue" : ""));
      MenuState.selection[SCREEN_TITLE] = static_cast<int8_t>(selected);
      DrawFrame([] { DrawTitleScreen(); });
      for (int i = 0; i < n; ++i) {
        const float w = TextWidth(font, TitleItemText(i)), h = TextHeight(font, TitleItemText(i));
        const int y = static_cast<int>(H / 2 - h * s / 2 + i * 52.8f * s + 16.9f * s + m / 2);
        const int left = static_cast<int>(W / 2 - w * s / 2 - 13.54f * s - m / 2);
        const int right = static_cast<int>(W / 2 + w * s / 2 + 13.54f * s + m / 2);
        EXPECT_EQ(Is(ReadPixel(left, y), kGreen), i == selected) << "left of item " << i;
        EXPECT_EQ(Is(ReadPixel(right, y), kGreen), i == selected) << "right of item " << i;
      }
      EndFrame();
    }
  }
  TheSavedHunts().haveCheckpoint = false;
}

// Pixels of the rectangle that are nearly white.
int WhitePixels(int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      const Pixel p = ReadPixel(x, y);
      n += p.r > 200 && p.g > 200 && p.b > 200;
    }
  return n;
}

TEST_F(MenuDrawTest, LoadingScreenShowsTheNoticeAndCountsItsFrames) {
  if (TheView().titleFont.glyphCount == 0) GTEST_SKIP() << "needs data/fonts/BlackLetter.ttf";
  MenuState.screen = SCREEN_LOADING;
  MenuState.titleTexture = 0;  // plain white picture would hide white text: draw on black
  for (int frame = 1; frame <= 5; ++frame) {
    DrawFrame([] { DrawLoadingScreen(); });
    EXPECT_EQ(MenuState.loadingFrames, frame);
    EndFrame();
  }
  DrawFrame([] { DrawLoadingScreen(); });
  const int tw = TextWidth(TheView().titleFont, "Loading...");
  EXPECT_GT(WhitePixels(W / 2 - tw / 2, H / 2 - 15, W / 2 + tw / 2, H / 2 + 15), 20);
  EXPECT_EQ(WhitePixels(0, 0, W / 2 - tw / 2 - 4, H), 0) << "nothing else";
  EndFrame();
  // On the title screen it draws nothing and counts nothing.
  MenuState.screen = SCREEN_TITLE;
  MenuState.loadingFrames = 0;
  DrawFrame([] { DrawLoadingScreen(); });
  EXPECT_EQ(WhitePixels(0, 0, W, H), 0);
  EXPECT_EQ(MenuState.loadingFrames, 0);
  EndFrame();
}

TEST_F(MenuDrawTest, ControlsScreenListsTheKeysWithTheSelectedRowMarked) {
  if (TheView().titleFont.glyphCount == 0) GTEST_SKIP() << "needs data/fonts/BlackLetter.ttf";
  MenuState.screen = SCREEN_CONTROLS;
  MenuState.selection[SCREEN_CONTROLS] = CONTROL_RETURN_ROW;
  DrawFrame([] { DrawControlsScreen(); });
  const BitmapFont& font = TheView().titleFont;
  const float s = W * 0.42f / 640, top = H / 2 - 40.0f * s;
  const std::string back = "Return to Title Menu";
  const float w = TextWidth(font, back), h = TextHeight(font, back);
  const float y = top - h * s / 2 + CONTROL_RETURN_ROW * 33.0f * s, m = 30.0f * s;
  EXPECT_TRUE(Is(ReadPixel(static_cast<int>(W / 2 - w * s / 2 - 13.54f * s - m / 2), static_cast<int>(y + m / 2)), kYellow));
  EXPECT_TRUE(Is(ReadPixel(static_cast<int>(W / 2 + w * s / 2 + 13.54f * s + m / 2), static_cast<int>(y + m / 2)), kYellow));
  // Every action's colon sits on the centre line: the first row's text ends left of it at
  // "walk left:".
  const float rowY = top - TextHeight(font, "walk left: left") * s / 2;
  EXPECT_GT(WhitePixels(W / 2 - TextWidth(font, "walk left:") * s, static_cast<int>(rowY), W / 2,
                        static_cast<int>(rowY + 20 * s)),
            5);
  EndFrame();
  // Not drawn on another screen.
  MenuState.screen = SCREEN_TITLE;
  DrawFrame([] { DrawControlsScreen(); });
  EXPECT_EQ(WhitePixels(0, 0, W, H), 0);
  EndFrame();
}

TEST_F(MenuDrawTest, SkyCoversTheTopUprightAndTilesTakeOneAtlasCell) {
  TheView().skyTexture = MakeTexture(1, 2, {kRed, kBlue});
  DrawFrame([] { DrawSky(); });
  EXPECT_TRUE(Is(ReadPixel(5, 5), kBlue));
  EXPECT_TRUE(Is(ReadPixel(W - 5, 470), kRed));
  EXPECT_TRUE(Is(ReadPixel(W / 2, 490), 0)) << "0.75 W high";
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EndFrame();

  DrawFrame([] {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, MenuState.tilesTexture);
    glColor4f(1, 1, 1, 1);
    DrawTile(100, 200, 40, 0.0625f, 1.0f, 0.0625f);
    DrawTile(200, 200, 40, 0.0f, 1.0f, 0.0625f);
    DrawTile(300, 200, 40, 0.125f, 1.0f, 0.0625f);  // a transparent cell
  });
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "the caller's switch";
  EXPECT_TRUE(Is(ReadPixel(120, 220), kYellow));
  EXPECT_TRUE(Is(ReadPixel(220, 220), kGreen));
  EXPECT_TRUE(Is(ReadPixel(320, 220), 0));
  EXPECT_TRUE(Is(ReadPixel(95, 220), 0));
  EXPECT_TRUE(Is(ReadPixel(145, 220), 0));
  glDisable(GL_TEXTURE_2D);
  EndFrame();
}

}  // namespace
