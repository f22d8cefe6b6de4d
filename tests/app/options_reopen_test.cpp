// SPDX-License-Identifier: GPL-3.0-or-later
// New display settings from the menu: the file written, the window reopened with the OpenGL
// start state, the fonts and menu textures made again in the new context, stale names of the
// hunt's per-hunt objects dropped, and a mode the display refuses falling back to the old one.
#include "app/config.h"
#include "app/menu_state.h"
#include "app/options.h"
#include "app/options_display.h"
#include "app/title.h"
#include "data/eff_class.h"
#include "engine/display.h"
#include "platform/font.h"
#include "engine/input.h"
#include "platform/render.h"
#include "engine/timer.h"
#include "platform/window.h"
#include "view/view_state.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <dlfcn.h>
#include <link.h>

#include <memory>
#include <string>

#include "app_folder.h"
#include "fake_timer.h"
#include "menu_window.h"

namespace {

constexpr double kStep = 1.0 / 32;
using gm_test::FakeTime;

std::string Stored(const std::string& key) {
  eff_class doc;
  load(doc, "config.eff");
  return getString(doc, "config_vars:" + key);
}

DisplayChoice TestWindow() {
  DisplayChoice c;
  c.width = MENU_WINDOW_WIDTH;
  c.height = MENU_WINDOW_HEIGHT;
  c.bits = 32;
  c.windowMode = GLFW_WINDOW;
  return c;
}

// Closing GLFW unloads the GL driver, and what the driver kept to the end of the process would
// then reach the leak check with no library name to tell it apart from ours: the driver's
// libraries stay loaded for the whole test program instead.
void KeepGraphicsLibrariesLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        for (const char* part : {"dri", "gallium", "GLX", "LLVM", "glapi", "libGL"}) {
          if (name.find(part) != std::string::npos) {
            dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
          }
        }
        return 0;
      },
      nullptr);
}

class ReopenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OpenMenuWindow()) GTEST_SKIP() << "needs a display";
    opened_ = true;
    KeepGraphicsLibrariesLoaded();
    folder_ = std::make_unique<TempFolder>();
    // The game's own fonts and pictures, where the reopened window loads them from.
    ASSERT_EQ(symlink((std::string(GM_SOURCE_DIR) + "/data").c_str(), "data"), 0);
    WriteText("config.eff",
              "config_vars {\n\tres_bits = 32\n\tres_x = 640\n\tres_y = 600\n\tfullscreen = \"NO\"\n"
              "\tdifficulty = \"hard\"\n\tmusicvol = 12\n\tsoundfxvol = 34\n}\n");
    gm_test::InstallFakeTimer(0.0);
    MenuState = MenuStateRecord();
    InitMenuState();
    ReadConfig();
    MenuState.screen = SCREEN_OPTIONS;
    UseKeyTable(&keys_);
  }
  void TearDown() override {
    if (!opened_) return;
    UseKeyTable(nullptr);
    gm_test::RemoveFakeTimer();
    // The next test finds the test window as it was.
    ApplyDisplayChoice(TestWindow());
    ReopenDisplay(TestWindow());
    ViewState& gs = TheView();
    FreeFont(gs.titleFont);
    FreeFont(gs.textFont);
    gs.huntReady = 0;
    folder_.reset();
  }
  void Frame() {
    FakeTime() += kStep;
    TitleFrame();
  }
  void Press(int row, int key) {
    keys_ = KeyTable();
    for (int i = 0; i < 12; ++i) Frame();
    MenuState.selection[MenuState.screen] = static_cast<int8_t>(row);
    SetKey(keys_, key, true);
    Frame();
    keys_ = KeyTable();
  }
  // What the new context must hold, and what the old one's names must no longer claim.
  void ExpectContextRemade() {
    ViewState& gs = TheView();
    EXPECT_TRUE(glIsTexture(MenuState.titleTexture));
    EXPECT_TRUE(glIsTexture(MenuState.tilesTexture));
    EXPECT_EQ(gs.spriteTexture, MenuState.tilesTexture);
    EXPECT_GT(gs.titleFont.glyphCount, 0);
    EXPECT_TRUE(glIsList(gs.titleFont.listBase + 'A'));
    EXPECT_EQ(gs.skyTexture, 0u);
    EXPECT_EQ(gs.backgroundList, 0u);
    // The OpenGL start state.
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  KeyTable keys_;
  bool opened_ = false;
  std::unique_ptr<TempFolder> folder_;
};

TEST_F(ReopenTest, BitDepthIsSavedAndTheWindowReopensWithEverythingItDraws) {
  if (access("data/fonts/BlackLetter.ttf", R_OK) != 0) GTEST_SKIP() << "needs the game's fonts";
  ViewState& gs = TheView();
  gs.huntReady = 1;  // a hunt has made its text font
  LoadFont(gs.textFont, "data/fonts/Vera.ttf", 14);
  gs.skyTexture = 7;
  gs.backgroundList = 3;
  const struct {
    const char* stored;
    int bits;
  } steps[] = {{"16", 16}, {"32", 32}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.bits);
    Press(2, GLFW_KEY_ENTER);
    EXPECT_EQ(DisplaySettings.bits, step.bits);
    EXPECT_EQ(Stored("res_bits"), step.stored);
    EXPECT_EQ(Stored("difficulty"), "hard") << "the other settings stay";
    EXPECT_EQ(Stored("musicvol"), "12");
    ExpectContextRemade();
    EXPECT_GT(gs.textFont.glyphCount, 0);
    EXPECT_TRUE(glIsList(gs.textFont.listBase + 'A'));
    EXPECT_NE(gs.textFont.listBase, gs.titleFont.listBase);
    EXPECT_EQ(MenuState.screen, SCREEN_OPTIONS) << "the menu goes on where it was";
    EXPECT_EQ(WindowOpened(), -1);
  }
  // The next frame draws the options screen in the new window: its white labels show.
  BeginFrame();
  Begin2D();
  DrawOptionsScreen();
  End2D();
  int white = 0;
  for (int y = 0; y < MENU_WINDOW_HEIGHT; y += 2)
    for (int x = 0; x < MENU_WINDOW_WIDTH; x += 2) {
      const Pixel p = ReadPixel(x, y);
      white += p.r > 200 && p.g > 200 && p.b > 200;
    }
  EXPECT_GT(white, 100);
  EndFrame();
}

TEST_F(ReopenTest, FullScreenSwitchesBothWaysAndAnUnsetModeCountsAsAWindow) {
  const struct {
    const char* name;
    int before, after;
    const char* stored;
  } cases[] = {
      {"window to full screen", GLFW_WINDOW, GLFW_FULLSCREEN, "YES"},
      {"full screen to window", GLFW_FULLSCREEN, GLFW_WINDOW, "NO"},
      {"unset to full screen", 0, GLFW_FULLSCREEN, "YES"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DisplaySettings.windowMode = c.before;
    Press(3, GLFW_KEY_SPACE);
    EXPECT_EQ(DisplaySettings.windowMode, c.after);
    EXPECT_EQ(Stored("fullscreen"), c.stored);
    EXPECT_EQ(OptionValueText(3), c.after == GLFW_FULLSCREEN ? "yes" : "no");
    ExpectContextRemade();
  }
}

TEST_F(ReopenTest, ChosenResolutionIsSavedAndOpensAWindowOfThatSize) {
  DisplaySettings.videoModeCount = 2;
  DisplaySettings.videoModes[0] = VideoMode{512, 400, 8, 8, 8};
  DisplaySettings.videoModes[1] = VideoMode{576, 432, 8, 8, 8};
  MenuState.screen = SCREEN_RESOLUTION;
  Frame();  // the screen counts its entries
  Press(0, GLFW_KEY_ENTER);
  EXPECT_EQ(MenuState.screen, SCREEN_OPTIONS);
  EXPECT_EQ(MenuState.resolutionApply, 0);
  EXPECT_EQ(Stored("res_x"), "512");
  EXPECT_EQ(Stored("res_y"), "400");
  int w = 0, h = 0;
  glfwGetWindowSize(GameWindow(), &w, &h);
  EXPECT_EQ(w, 512);
  EXPECT_EQ(h, 400);
  EXPECT_EQ(DisplaySettings.width, 512);
  ExpectContextRemade();
  Frame();  // and the menu carries on drawing
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ReopenTest, SettingsTheDisplayRefusesBringBackTheWindowAndTheFileThatWorked) {
  DisplayChoice refused = TestWindow();
  refused.width = 800;
  refused.bits = 24;  // no window opens at this depth
  ApplyDisplayChoice(refused);
  WriteConfig();
  testing::internal::CaptureStderr();
  ReopenDisplay(TestWindow());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("800x600, 24-bit"), std::string::npos) << said;
  EXPECT_EQ(DisplaySettings.bits, 32);
  EXPECT_EQ(DisplaySettings.width, MENU_WINDOW_WIDTH);
  EXPECT_EQ(DisplaySettings.height, MENU_WINDOW_HEIGHT);
  EXPECT_EQ(Stored("res_bits"), "32");
  EXPECT_EQ(Stored("res_x"), "640");
  EXPECT_EQ(Stored("difficulty"), "hard");
  EXPECT_EQ(WindowOpened(), -1);
  ExpectContextRemade();
}

}  // namespace
