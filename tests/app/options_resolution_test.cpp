// SPDX-License-Identifier: GPL-3.0-or-later
// The resolution screen: which modes it lists at each depth, its columns and the cursor's way
// across them, the markers on the highlighted entry, and a confirm with nothing to apply.
#include "app/menu_state.h"
#include "app/options.h"
#include "app/resolution.h"
#include "app/title.h"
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

#include <memory>
#include <string>
#include <vector>

#include "app_folder.h"
#include "fake_timer.h"
#include "menu_window.h"

namespace {

// Replaces the global mode table with the given list, setting the count first; slots past the list
// keep whatever they held, but the count hides them.
void SetModes(const std::vector<VideoMode>& modes) {
  DisplaySettings.videoModeCount = static_cast<int32_t>(modes.size());
  for (size_t i = 0; i < modes.size(); ++i) DisplaySettings.videoModes[i] = modes[i];
}

// A 16-bit mode carries 5-6-5 channel bits and any other depth 8-8-8, so Mode(w, h, 24) builds the
// modes that the list below shows at 32 bits.
VideoMode Mode(int w, int h, int depth) {
  return depth == 16 ? VideoMode{w, h, 5, 6, 5} : VideoMode{w, h, 8, 8, 8};
}

TEST(ResolutionList, ModesOfTheCurrentDepthInTheMonitorsOrder) {
  // DisplaySettings is shared by every test in the program, so it is copied here and put back at
  // the end.
  const DisplaySettingsRecord saved = DisplaySettings;
  SetModes({Mode(640, 480, 16), Mode(640, 480, 24), Mode(800, 600, 24), VideoMode{1024, 768, 5, 5, 5},
            Mode(1024, 768, 16), VideoMode{320, 200, 8, 8, 8}});
  const struct {
    int bits;
    std::vector<int> entries;
  } cases[] = {{16, {0, 4}}, {32, {1, 2, 5}}, {24, {}}, {15, {}}};
  for (const auto& c : cases) {
    DisplaySettings.bits = c.bits;
    EXPECT_EQ(ResolutionEntries(), c.entries) << c.bits << " bits";
  }
  EXPECT_EQ(ResolutionText(Mode(1280, 1024, 24)), "1280x1024");
  DisplaySettings = saved;
}

TEST(ResolutionList, CommonWindowSizesThatFitTheDesktopJoinTheMonitorsModes) {
  const DisplaySettingsRecord saved = DisplaySettings;
  // A one-mode display of 1024x768: the smaller windows come back, at both depths, and the
  // monitor's own mode is not listed twice.
  SetModes({Mode(1024, 768, 24)});
  // With a 1024x768 desktop the expected list is the monitor's mode first, then 640x480 and
  // 800x600 after it.
  AddCommonWindowSizes(1024, 768);
  DisplaySettings.bits = 32;
  std::vector<std::string> listed;
  for (int i : ResolutionEntries()) listed.push_back(ResolutionText(DisplaySettings.videoModes[i]));
  EXPECT_EQ(listed, (std::vector<std::string>{"1024x768", "640x480", "800x600"}));
  DisplaySettings.bits = 16;
  EXPECT_EQ(ResolutionEntries().size(), 3u) << "16 bits has sizes too";
  // A full table stays full.
  SetModes(std::vector<VideoMode>(VIDEO_MODE_MAX, Mode(320, 200, 24)));
  // A table already at VIDEO_MODE_MAX gains nothing, even for a desktop large enough for every
  // common size.
  AddCommonWindowSizes(4000, 3000);
  EXPECT_EQ(DisplaySettings.videoModeCount, VIDEO_MODE_MAX);
  DisplaySettings = saved;
}

TEST(ResolutionList, RowsPerColumnAreAQuarterOfTheEntriesRounded) {
  // The result plus one is the height of each column (10 entries give 2, so columns of 3); the
  // halves round to even, as 10 gives 2 and 14 gives 4.
  const int rows[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {6, 2}, {10, 2}, {14, 4}, {16, 4}, {99, 25}};
  for (const auto& r : rows) EXPECT_EQ(ResolutionRowsFor(r[0]), r[1]) << r[0] << " entries";
}

TEST(ResolutionList, LeftAndRightKeepTheRowAndWrapRoundTheColumns) {
  const struct {
    int s, n, r, direction, expected;
  } cases[] = {
      // 10 entries in columns of 3: 0-2, 3-5, 6-8, 9.
      {1, 10, 2, 1, 4},  {7, 10, 2, 1, 1},  {9, 10, 2, 1, 0},  {8, 10, 2, 1, 2},
      {4, 10, 2, -1, 1}, {0, 10, 2, -1, 9}, {1, 10, 2, -1, 7}, {2, 10, 2, -1, 8},
      // 8 entries in columns of 3: 0-2, 3-5, 6-7.
      {2, 8, 2, -1, 5},  {0, 8, 2, -1, 6},
      // 12 entries in columns of 4: 0-3, 4-7, 8-11.
      {0, 12, 3, -1, 8}, {3, 12, 3, -1, 11}, {10, 12, 3, 1, 2},
      // One entry per column, one entry, none.
      {0, 2, 0, -1, 1},  {1, 2, 0, 1, 0},   {0, 1, 0, -1, 0}, {0, 1, 0, 1, 0},
      {0, 0, 0, -1, 0},  {0, 0, 0, 1, 0},
      // A cursor left outside a list that shrank comes back into it.
      {40, 10, 2, -1, 6},
  };
  // Traced for {8, 10, 2, 1}: entry 8 is column 2, row 2; the row in column 3 would be 11, past
  // the list, so the cursor wraps to column 0 and lands on 2.
  for (const auto& c : cases) {
    EXPECT_EQ(StepResolutionColumn(c.s, c.n, c.r, c.direction), c.expected)
        << "s " << c.s << " n " << c.n << " r " << c.r << " direction " << c.direction;
  }
}

constexpr double kStep = 1.0 / 32;
using gm_test::FakeTime;
// Short names for the test window's size, used by the layout arithmetic below.
constexpr int W = MENU_WINDOW_WIDTH, H = MENU_WINDOW_HEIGHT;

class ResolutionScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OpenMenuWindow()) GTEST_SKIP() << "needs a display";
    opened_ = true;
    // Kept so TearDown can restore the depth and mode table the tests change.
    saved_ = DisplaySettings;
    folder_ = std::make_unique<TempFolder>();
    // The file a confirmed choice would rewrite; the tests compare its text before and after to
    // prove nothing was applied.
    WriteText("config.eff", "config_vars {\n\tres_bits = 32\n\tres_x = 640\n\tres_y = 600\n}\n");
    gm_test::InstallFakeTimer(0.0);
    MenuState = MenuStateRecord();
    InitMenuState();
    MenuState.screen = SCREEN_RESOLUTION;
    UseKeyTable(&keys_);
    // When the font file is absent the glyph count stays 0, and the drawing test skips rather than
    // fails.
    LoadFont(TheView().titleFont, std::string(GM_SOURCE_DIR) + "/data/fonts/BlackLetter.ttf", 24);
    // An atlas whose cell at (0.5, 0.3125) is green: the resolution markers.
    std::vector<uint32_t> atlas(16 * 16, 0);
    // Read as GL_RGBA bytes, this texel has red 0 and green 255, which is what the marker probes
    // look for; nearest filtering keeps it from being blended with its black neighbours.
    atlas[4 * 16 + 8] = 0xff00ff00;
    glGenTextures(1, &MenuState.tilesTexture);
    glBindTexture(GL_TEXTURE_2D, MenuState.tilesTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    // Ten modes at 32 bits, none at 16.
    std::vector<VideoMode> modes;
    // Sizes from 320x200 to 896x632, all 8-8-8, so all ten show at 32 bits and none at 16.
    for (int i = 0; i < 10; ++i) modes.push_back(Mode(320 + 64 * i, 200 + 48 * i, 24));
    SetModes(modes);
  }
  void TearDown() override {
    if (!opened_) return;
    UseKeyTable(nullptr);
    gm_test::RemoveFakeTimer();
    glDeleteTextures(1, &MenuState.tilesTexture);
    FreeFont(TheView().titleFont);
    DisplaySettings = saved_;
    folder_.reset();
  }
  // One menu frame with the keys held (input, then the drawing).
  void Frame() {
    FakeTime() += kStep;
    NextFrame();
    MenuInput();
    glClearColor(0, 0, 0, 1);
    BeginFrame();
    Begin2D();
    DrawResolutionScreen();
    End2D();
  }
  void EndOfFrame() { EndFrame(); }
  void Idle() {
    // Releases every key and runs 12 frames, 0.375 s of fake time, before anything is pressed.
    keys_ = KeyTable();
    for (int i = 0; i < 12; ++i) {
      Frame();
      EndOfFrame();
    }
  }
  void Press(int key) {
    Idle();
    SetKey(keys_, key, true);
    Frame();
    EndOfFrame();
    keys_ = KeyTable();
  }
  KeyTable keys_;
  bool opened_ = false;
  DisplaySettingsRecord saved_;
  std::unique_ptr<TempFolder> folder_;
};

TEST_F(ResolutionScreenTest, EntriesFillColumnsTopToBottomWithMarkersOnTheHighlightedOne) {
  const BitmapFont& font = TheView().titleFont;
  if (font.glyphCount == 0) GTEST_SKIP() << "needs data/fonts/BlackLetter.ttf";
  // Layout scale: 0.43 for the 640-pixel test window.
  const float s = W * 0.43f / 640;
  float widest = 0;
  for (int i = 0; i < 10; ++i) {
    const float w = TextWidth(font, ResolutionText(DisplaySettings.videoModes[i]));
    if (w > widest) widest = w;
  }
  // Column spacing is the widest label plus a gap; row spacing adds half the label height.
  const float px = s * widest + 62.8f * s, py = 14.1f * s + TextHeight(font, "800x600") * s / 2;
  // Four columns (0-2, 3-5, 6-8, 9) span the widest label plus three spacings, centred on the
  // window; rows start one spacing below the middle.
  const float x0 = W / 2 - (s * widest + 3 * px) / 2, y0 = H / 2 + py;
  for (int selected : {0, 4, 9}) {
    SCOPED_TRACE(selected);
    MenuState.selection[SCREEN_RESOLUTION] = static_cast<int8_t>(selected);
    Frame();
    EXPECT_EQ(MenuState.resolutionCount, 10);
    EXPECT_EQ(MenuState.resolutionRows, 2);
    for (int k = 0; k < 10; ++k) {
      // For example entry 7 sits in column 2, row 1, given the 3-row columns that resolutionRows 2
      // implies.
      const int column = k / 3, row = k % 3;
      const float x = x0 + column * px, y = y0 + row * py + 9.4f * s + 27.4f * s / 2;
      const float w = TextWidth(font, ResolutionText(DisplaySettings.videoModes[k]));
      // One probe falls inside the marker left of the label and the other inside the one past its
      // right end; only the selected entry may show green at either.
      const Pixel left = ReadPixel(static_cast<int>(x - 13.29f * s - 20.6f * s + 13.7f * s), static_cast<int>(y));
      const Pixel right = ReadPixel(static_cast<int>(x + s * w + 3.24f * s + 13.7f * s), static_cast<int>(y));
      EXPECT_EQ(left.g == 255 && left.r == 0, k == selected) << "left of entry " << k;
      EXPECT_EQ(right.g == 255 && right.r == 0, k == selected) << "right of entry " << k;
    }
    EndOfFrame();
  }
}

TEST_F(ResolutionScreenTest, KeysMoveAcrossColumnsAndBack) {
  Frame();  // the screen counts its entries as it draws
  EndOfFrame();
  const struct {
    int key, from, to, screen;
  } cases[] = {
      {GLFW_KEY_RIGHT, 1, 4, SCREEN_RESOLUTION}, {GLFW_KEY_RIGHT, 9, 0, SCREEN_RESOLUTION},
      {GLFW_KEY_LEFT, 0, 9, SCREEN_RESOLUTION},  {GLFW_KEY_LEFT, 2, 8, SCREEN_RESOLUTION},
      {GLFW_KEY_DOWN, 9, 0, SCREEN_RESOLUTION},  {GLFW_KEY_UP, 0, 9, SCREEN_RESOLUTION},
      {GLFW_KEY_ESCAPE, 5, 5, SCREEN_OPTIONS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << c.from);
    MenuState.screen = SCREEN_RESOLUTION;
    MenuState.selection[SCREEN_RESOLUTION] = static_cast<int8_t>(c.from);
    Press(c.key);
    EXPECT_EQ(MenuState.selection[SCREEN_RESOLUTION], c.to);
    EXPECT_EQ(MenuState.screen, c.screen);
  }
  // A held right key steps once every 0.2 s.
  MenuState.screen = SCREEN_RESOLUTION;
  MenuState.selection[SCREEN_RESOLUTION] = 0;
  Idle();
  SetKey(keys_, GLFW_KEY_RIGHT, true);
  std::vector<int> seen;
  for (int f = 0; f < 15; ++f) {
    Frame();
    EndOfFrame();
    seen.push_back(MenuState.selection[SCREEN_RESOLUTION]);
  }
  // The first frame steps 0 to 3 at once; the next step comes 7 frames later, at 7/32 s, since
  // 6/32 s falls short of 0.2 s, and the third at frame 14.
  EXPECT_EQ(seen, (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 6, 6, 6, 6, 6, 6, 6, 9}));
}

TEST_F(ResolutionScreenTest, AtADepthWithoutModesOnlyTheHeadingShowsAndAConfirmChangesNothing) {
  DisplaySettings.bits = 16;
  // With no modes at 16 bits a confirm must leave the file's text untouched.
  const std::string before = ReadText("config.eff");
  Frame();
  EndOfFrame();
  EXPECT_EQ(MenuState.resolutionCount, 0);
  MenuState.selection[SCREEN_RESOLUTION] = 0;
  Press(GLFW_KEY_ENTER);
  EXPECT_EQ(MenuState.screen, SCREEN_RESOLUTION);
  EXPECT_EQ(MenuState.resolutionApply, 0);
  EXPECT_EQ(DisplaySettings.width, W);
  EXPECT_EQ(ReadText("config.eff"), before);
  // Nothing waits for a later visit either: back at 32 bits the screen shows, and applies nothing.
  Press(GLFW_KEY_ESCAPE);
  DisplaySettings.bits = 32;
  MenuState.screen = SCREEN_RESOLUTION;
  Idle();
  EXPECT_EQ(MenuState.screen, SCREEN_RESOLUTION);
  EXPECT_EQ(MenuState.resolutionCount, 10);
  EXPECT_EQ(DisplaySettings.width, W);
  EXPECT_EQ(ReadText("config.eff"), before);
}

TEST_F(ResolutionScreenTest, EscapeAndConfirmTogetherLeaveWithoutApplyingLater) {
  Frame();
  EndOfFrame();
  const std::string before = ReadText("config.eff");
  Idle();
  // Both keys are held in the same frame; leaving must win, and no apply may surface on the next
  // visit.
  SetKey(keys_, GLFW_KEY_ESCAPE, true);
  SetKey(keys_, GLFW_KEY_ENTER, true);
  Frame();
  EndOfFrame();
  EXPECT_EQ(MenuState.screen, SCREEN_OPTIONS);
  MenuState.screen = SCREEN_RESOLUTION;
  Idle();
  EXPECT_EQ(MenuState.screen, SCREEN_RESOLUTION);
  EXPECT_EQ(DisplaySettings.width, W);
  EXPECT_EQ(ReadText("config.eff"), before);
}

}  // namespace
