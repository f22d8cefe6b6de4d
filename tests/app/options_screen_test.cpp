// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen played through the title menu with scripted keys and a fake timer stepping
// 1/32 s per frame: what each row does, the volumes under a held key, what the screen shows, and
// "config.eff" after every change.
#include "app/config.h"
#include "app/menu_state.h"
#include "app/options.h"
#include "app/title.h"
#include "data/eff_class.h"
#include "engine/display.h"
#include "platform/font.h"
#include "engine/input.h"
#include "platform/render.h"
#include "engine/timer.h"
#include "view/view_state.h"
#include "world/game_state.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app_folder.h"
#include "fake_timer.h"
#include "menu_window.h"

namespace {

constexpr double kStep = 1.0 / 32;
using gm_test::FakeTime;

const char kConfig[] =
    "config_vars {\n\tres_bits = 32\n\tres_x = 640\n\tres_y = 600\n\tfullscreen = \"NO\"\n"
    "\tdifficulty = \"easy\"\n\tmusicvol = 0\n\tsoundfxvol = 100\n\tplayer_name = \"Mara\"\n}\n";

// Reloads config.eff from disk on every call, so each check sees what was written to the file and
// not the menu's memory; keys are looked up under the "config_vars:" section.
std::string Stored(const std::string& key) {
  eff_class doc;
  load(doc, "config.eff");
  return getString(doc, "config_vars:" + key);
}

class OptionsScreenTest : public ::testing::Test {
 protected:
  // The order matters: config.eff is written before ReadConfig so the menu starts from kConfig,
  // and the key table is installed before Idle so those first frames already read the test's keys.
  void SetUp() override {
    // opened_ is set only once the window exists, so TearDown undoes nothing for a skipped test.
    if (!OpenMenuWindow()) GTEST_SKIP() << "needs a display";
    opened_ = true;
    folder_ = std::make_unique<TempFolder>();
    WriteText("config.eff", kConfig);
    gm_test::InstallFakeTimer(0.0);
    MenuState = MenuStateRecord();
    InitMenuState();
    ReadConfig();
    MenuState.screen = SCREEN_OPTIONS;
    UseKeyTable(&keys_);
    LoadFont(TheView().titleFont, std::string(GM_SOURCE_DIR) + "/data/fonts/BlackLetter.ttf", 24);
    Idle();
  }
  void TearDown() override {
    if (!opened_) return;
    UseKeyTable(nullptr);
    gm_test::RemoveFakeTimer();
    FreeFont(TheView().titleFont);
    folder_.reset();
  }
  // Advances the fake clock before TitleFrame, so every frame sees exactly kStep of elapsed time.
  void Frame() {
    FakeTime() += kStep;
    TitleFrame();
  }
  void Hold(int key) { SetKey(keys_, key, true); }
  // Releases every key and runs 12 frames, 0.375 s of fake time, so the next press starts from a
  // quiet menu.
  void Idle() {
    keys_ = KeyTable();
    for (int i = 0; i < 12; ++i) Frame();
  }
  // Puts the cursor on a row and presses the key for one frame.
  void Press(int row, int key) {
    // The row is set directly rather than reached with arrow keys, so no navigation press is
    // counted; the key is held for exactly one frame and then released so later frames cannot
    // repeat it.
    Idle();
    MenuState.selection[SCREEN_OPTIONS] = static_cast<int8_t>(row);
    Hold(key);
    Frame();
    keys_ = KeyTable();
  }

  // The table the input layer reads once UseKeyTable points at it; assigning KeyTable() releases
  // every key.
  KeyTable keys_;
  bool opened_ = false;
  std::unique_ptr<TempFolder> folder_;
};

TEST_F(OptionsScreenTest, DifficultyGoesRoundItsThreeValuesAndEachIsSavedAtOnce) {
  const struct {
    const char* shown;
    const char* stored;
  } steps[] = {{"medium", "med"}, {"hard", "hard"}, {"easy", "easy"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.shown);
    Press(0, GLFW_KEY_ENTER);
    EXPECT_EQ(OptionValueText(0), step.shown);
    EXPECT_EQ(Stored("difficulty"), step.stored);
    // player_name is never touched by the options screen, so this checks that each save rewrites
    // only its own key.
    EXPECT_EQ(Stored("player_name"), "Mara") << "keys the game does not know survive";
    EXPECT_EQ(MenuState.screen, SCREEN_OPTIONS);
  }
}

TEST_F(OptionsScreenTest, RowsThatLeaveTheScreen) {
  const struct {
    const char* name;
    int row, key, screen;
  } cases[] = {
      {"resolution, Enter", 1, GLFW_KEY_ENTER, SCREEN_RESOLUTION},
      {"resolution, space", 1, GLFW_KEY_SPACE, SCREEN_RESOLUTION},
      {"Return to Title Menu", 6, GLFW_KEY_ENTER, SCREEN_TITLE},
      {"Esc on a setting", 4, GLFW_KEY_ESCAPE, SCREEN_TITLE},
      {"Enter on a volume", 5, GLFW_KEY_ENTER, SCREEN_OPTIONS},
      {"right on Return to Title Menu", 6, GLFW_KEY_RIGHT, SCREEN_OPTIONS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases leave the options screen, so every case starts again from it.
    MenuState.screen = SCREEN_OPTIONS;
    Press(c.row, c.key);
    EXPECT_EQ(MenuState.screen, c.screen);
    // None of these rows may change the difficulty or ask the game to quit.
    EXPECT_EQ(MenuState.difficulty, 0);
    EXPECT_EQ(MenuState.quit, 0);
  }
}

TEST_F(OptionsScreenTest, LeftRightAndEnterChangeTheChoiceRows) {
  // The difficulty steps both ways round; Enter turns a volume up a quarter, full back to silent.
  const struct {
    const char* name;
    int row, key;
    const char* shown;
  } steps[] = {
      {"right", 0, GLFW_KEY_RIGHT, "medium"}, {"right again", 0, GLFW_KEY_RIGHT, "hard"},
      {"right round", 0, GLFW_KEY_RIGHT, "easy"}, {"left round", 0, GLFW_KEY_LEFT, "hard"},
      {"left", 0, GLFW_KEY_LEFT, "medium"},
  };
  for (const auto& c : steps) {
    SCOPED_TRACE(c.name);
    Press(c.row, c.key);
    EXPECT_EQ(OptionValueText(c.row), c.shown);
    EXPECT_EQ(MenuState.screen, SCREEN_OPTIONS);
  }
  // Enter adds a quarter of 255 (63.75): 200 + 63.75 = 263.75 is held at 255, Enter at full goes
  // to 0, and from 0 it gives 63.75.
  MenuState.sfxVolume = 200.0f;
  Press(4, GLFW_KEY_ENTER);
  EXPECT_EQ(MenuState.sfxVolume, 255.0f);
  Press(4, GLFW_KEY_ENTER);
  EXPECT_EQ(MenuState.sfxVolume, 0.0f);
  Press(4, GLFW_KEY_ENTER);
  EXPECT_FLOAT_EQ(MenuState.sfxVolume, 255.0f / 4.0f);
}

TEST_F(OptionsScreenTest, HeldVolumeKeysMoveSmoothlyStopAtTheEndsAndSaveEveryFrame) {
  const struct {
    const char* name;
    int row, key;
    float* volume;
    const char* stored;
    float start, end;
    const char* shownAtEnd;
  } cases[] = {
      {"music up", 5, GLFW_KEY_RIGHT, &MenuState.musicVolume, "musicvol", 0, 255, "100%"},
      {"effects down", 4, GLFW_KEY_LEFT, &MenuState.sfxVolume, "soundfxvol", 100, 0, "off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    *c.volume = c.start;
    Idle();
    MenuState.selection[SCREEN_OPTIONS] = static_cast<int8_t>(c.row);
    Hold(c.key);
    // 175 units a second at 1/32 s a frame is 5.46875 a frame: music from 0 reaches 255 on the
    // 47th frame, and effects from 100 reach 0 on the 19th; after that the value stays at its end
    // for the rest of the 64 frames.
    const float perFrame = 175.0f * static_cast<float>(kStep) * (c.end > c.start ? 1 : -1);
    float expected = c.start;
    for (int f = 0; f < 64; ++f) {  // two seconds
      Frame();
      expected += perFrame;
      if (expected > 255) expected = 255;
      if (expected < 0) expected = 0;
      ASSERT_FLOAT_EQ(*c.volume, expected) << "frame " << f;
      // The file holds the value rounded to the nearest integer, e.g. "5" after the first music
      // frame (5.46875); it is checked on every frame.
      ASSERT_EQ(Stored(c.stored), std::to_string(static_cast<int>(std::nearbyint(expected))));
    }
    EXPECT_EQ(*c.volume, c.end);
    EXPECT_EQ(OptionValueText(c.row), c.shownAtEnd);
  }
}

TEST_F(OptionsScreenTest, ValuesAsShown) {
  const struct {
    float volume;
    const char* shown;
  } volumes[] = {{0, "off"}, {255, "100%"}, {128, "50%"}, {127.5f, "50%"},
                 {2.6f, "1%"}, {2.5f, "0%"}, {254, "99%"}};
  // The percentage is truncated, not rounded: 254 is 99.6% and shows "99%", and 2.5 is 0.98% and
  // shows "0%". Only a volume of exactly 0 shows "off".
  for (const auto& v : volumes) EXPECT_EQ(VolumeText(v.volume), v.shown) << v.volume;

  // Values set apart from the config's so rows 1 to 3 can be seen following DisplaySettings; row 3
  // shows "yes" only for GLFW_FULLSCREEN.
  DisplaySettings.width = 800;
  DisplaySettings.height = 600;
  DisplaySettings.bits = 16;
  const struct {
    int windowMode;
    const char* shown;
  } modes[] = {{GLFW_WINDOW, "no"}, {GLFW_FULLSCREEN, "yes"}, {0, "no"}};
  for (const auto& m : modes) {
    DisplaySettings.windowMode = m.windowMode;
    EXPECT_EQ(OptionValueText(3), m.shown);
  }
  EXPECT_EQ(OptionValueText(1), "800x600");
  EXPECT_EQ(OptionValueText(2), "16");
  EXPECT_EQ(OptionValueText(6), "");
  OpenMenuWindow();  // back to the test window's numbers
}

std::vector<unsigned char> Grab() {
  // glFinish makes sure all drawing has finished before the read; the buffer holds RGBA bytes,
  // bottom row first.
  glFinish();
  std::vector<unsigned char> px(static_cast<size_t>(MENU_WINDOW_WIDTH) * MENU_WINDOW_HEIGHT * 4);
  glReadPixels(0, 0, MENU_WINDOW_WIDTH, MENU_WINDOW_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

template <class Draw>
std::vector<unsigned char> Drawn(Draw draw) {
  // Both frames start from opaque black and are read after End2D and before EndFrame, so a drawn
  // frame and an expected frame can be compared byte for byte.
  glClearColor(0, 0, 0, 1);
  BeginFrame();
  Begin2D();
  draw();
  End2D();
  std::vector<unsigned char> px = Grab();
  EndFrame();
  return px;
}

TEST_F(OptionsScreenTest, LabelsLeftValuesRightTheWayBackCentredAndMarkersOnTheSelectedRow) {
  const BitmapFont& font = TheView().titleFont;
  if (font.glyphCount == 0) GTEST_SKIP() << "needs data/fonts/BlackLetter.ttf";
  // An atlas whose third cell of the top row is green.
  std::vector<uint32_t> atlas(16 * 16, 0);
  // Row 15 in memory is the top row of the texture, since GL's texture origin is at the bottom; on
  // a little-endian machine this value is the bytes R 0, G 255, B 0, A 255.
  atlas[15 * 16 + 2] = 0xff00ff00;
  glGenTextures(1, &MenuState.tilesTexture);
  glBindTexture(GL_TEXTURE_2D, MenuState.tilesTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
  // Difficulty 1 shows "medium", and an effects volume of 100 is 39.2% of 255, shown as "39%";
  // resolution, depth, fullscreen and music come from kConfig.
  MenuState.difficulty = 1;
  MenuState.sfxVolume = 100;
  // s scales a 640-wide layout to the window, with an extra factor of 0.547.
  const float W = MENU_WINDOW_WIDTH, H = MENU_WINDOW_HEIGHT, s = W * 0.547f / 640;
  const char* labels[] = {"difficulty", "resolution", "bit depth", "fullscreen", "sound fx vol",
                          "music volume", "Return to Title Menu"};
  const char* values[] = {"medium", "640x600", "32", "no", "39%", "off"};
  const Color4 white{1, 1, 1, 1};
  for (int selected : {2, 6}) {
    SCOPED_TRACE(selected);
    MenuState.selection[SCREEN_OPTIONS] = static_cast<int8_t>(selected);
    const std::vector<unsigned char> shown = Drawn([] { DrawOptionsScreen(); });
    const std::vector<unsigned char> expected = Drawn([&] {
      for (int i = 0; i < 7; ++i) {
        const float h = TextHeight(font, labels[i]);
        // Setting rows are 33.3*s apart from the centre line; the way back is moved to 6*36.44*s
        // and centred on its own width instead of splitting label and value.
        float y = H / 2 - h * s / 2 + i * 33.3f * s;
        if (i < 6) {
          PrintText(font, W / 2 - 187.5f * s, y, s, labels[i], white);
          PrintText(font, W / 2 + 187.5f * s - TextWidth(font, values[i]) * s, y, s, values[i], white);
        } else {
          y = H / 2 - h * s / 2 + 6 * 36.44f * s;
          PrintText(font, W / 2 - TextWidth(font, labels[i]) * s / 2, y, s, labels[i], white);
        }
        // The selected row gets a tile of side 26.68*s on each side of a 400*s span, drawn from
        // the green atlas cell.
        if (i == selected) {
          DrawMenuTile(W / 2 - 200 * s - 26.68f * s, y + 8.1f * s, 26.68f * s, 0.125f, 1.0f);
          DrawMenuTile(W / 2 + 200 * s, y + 8.1f * s, 26.68f * s, 0.125f, 1.0f);
        }
      }
    });
    int differing = 0, green = 0;
    for (size_t i = 0; i < shown.size(); i += 4) {
      // Only RGB is compared, so alpha written by blending cannot cause a mismatch.
      differing += shown[i] != expected[i] || shown[i + 1] != expected[i + 1] || shown[i + 2] != expected[i + 2];
      green += shown[i] == 0 && shown[i + 1] == 255 && shown[i + 2] == 0;
    }
    EXPECT_EQ(differing, 0);
    // Requiring pure green guards against a frame that matches only because neither drew any
    // markers.
    EXPECT_GT(green, 2 * 100) << "two markers";
  }
  // Another screen: nothing.
  MenuState.screen = SCREEN_TITLE;
  // With any other screen current, DrawOptionsScreen must leave the frame black.
  const std::vector<unsigned char> none = Drawn([] { DrawOptionsScreen(); });
  int lit = 0;
  for (size_t i = 0; i < none.size(); i += 4) lit += none[i] || none[i + 1] || none[i + 2];
  EXPECT_EQ(lit, 0);
  // The handle is zeroed after deletion so later drawing does not bind a deleted texture name.
  glDeleteTextures(1, &MenuState.tilesTexture);
  MenuState.tilesTexture = 0;
}

}  // namespace
