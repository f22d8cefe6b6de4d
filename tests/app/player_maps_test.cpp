// SPDX-License-Identifier: GPL-3.0-or-later
// The Player Maps screen driven frame by frame: the maps of the player's folder by title, a map
// chosen starts a hunt and the menu comes back to the list, and a map that cannot be played is
// told in one line while the list stays.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/menu_state.h"
#include "app/player_maps.h"
#include "app/title.h"
#include "engine/input.h"
#include "fake_timer.h"
#include "app_folder.h"
#include "menu_window.h"

namespace {

constexpr double kStep = 1.0 / 32;

std::string gHuntMap;
int gHunts = 0;
void CountHunt() {
  ++gHunts;
  gHuntMap = HuntMap();
}

std::string Source(const std::string& path) {
  std::ifstream in(std::string(GM_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The XDG folders pointed into a scratch folder for the test, and back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

class PlayerMapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OpenMenuWindow()) GTEST_SKIP() << "needs a display";
    opened_ = true;
    gm_test::InstallFakeTimer(0.0);
    MenuState = MenuStateRecord();
    InitMenuState();
    UseKeyTable(&keys_);
    gHunts = 0;
    gHuntMap.clear();
    SetHuntEntry(CountHunt);
  }
  void TearDown() override {
    if (!opened_) return;
    SetHuntEntry(nullptr);
    SetHuntMap("", false);
    UseKeyTable(nullptr);
    gm_test::RemoveFakeTimer();
  }
  void Frame() {
    gm_test::FakeTime() += kStep;
    TitleFrame();
  }
  // One press: held for a frame, then let go until the debounce has run out.
  void Press(int key) {
    SetKey(keys_, key, true);
    Frame();
    keys_ = KeyTable();
    for (int i = 0; i < 12; ++i) Frame();
  }

  KeyTable keys_;
  bool opened_ = false;
};

TEST_F(PlayerMapsTest, TheListShowsTheFolderByTitleAndStartsTheMapChosen) {
  TempFolder folder;
  const ScopedEnv data("XDG_DATA_HOME", folder.path() + "/data");
  const ScopedEnv cache("XDG_CACHE_HOME", folder.path() + "/cache");
  const std::string maps = folder.path() + "/data/ghoulmarch/maps";
  ASSERT_EQ(std::system(("mkdir -p '" + maps + "'").c_str()), 0);
  WriteText(maps + "/gate.txt", Source("docs/maps/gate.txt"));
  WriteText(maps + "/vault.txt", Source("docs/maps/vault.txt"));
  // Listed by its title, first; it cannot be played: its hunter's start floats.
  WriteText(maps + "/broken.txt", "title A Broken Map\nnext gate\ngrid\n@@@@\n@P.@\n@..@\n@J.@\n@@@@\nend\n");
  WriteText(maps + "/notes.md", "not a map");

  MenuState.selection[SCREEN_TITLE] = 1;
  Press(GLFW_KEY_ENTER);
  ASSERT_EQ(MenuState.screen, SCREEN_PLAYER_MAPS);
  EXPECT_EQ(MenuItemCount(SCREEN_PLAYER_MAPS), 4) << "three maps and the way back";
  EXPECT_EQ(MenuState.selection[SCREEN_PLAYER_MAPS], 0);

  // The broken map: one line, the list stays, no hunt.
  testing::internal::CaptureStderr();
  Press(GLFW_KEY_ENTER);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(MenuState.screen, SCREEN_PLAYER_MAPS);
  EXPECT_EQ(gHunts, 0);
  EXPECT_EQ(said, "ghoulmarch: " + maps +
                      "/broken.txt:5:2: P (the hunter's start) does not stand on solid ground: "
                      "the cell below it must be solid\n");

  // Down to "The Cemetery Gate": the loading screen, the hunt on the layout, back to the list.
  Press(GLFW_KEY_DOWN);
  SetKey(keys_, GLFW_KEY_ENTER, true);
  Frame();
  keys_ = KeyTable();
  EXPECT_EQ(MenuState.screen, SCREEN_LOADING);
  for (int i = 0; i < 8 && gHunts == 0; ++i) Frame();
  EXPECT_EQ(gHunts, 1);
  EXPECT_EQ(gHuntMap, maps + "/gate.txt");
  EXPECT_EQ(MenuState.screen, SCREEN_PLAYER_MAPS) << "back to the list after the hunt";
  EXPECT_EQ(MenuState.selection[SCREEN_PLAYER_MAPS], 1) << "on the map just played";
  EXPECT_EQ(HuntMap(), "") << "\"Begin Hunting\" starts on the game's own first map again";
  struct stat st;
  EXPECT_EQ(stat((folder.path() + "/cache/ghoulmarch/maps").c_str(), &st), 0)
      << "the layout was made into its map in the cache";

  // The way back, from the keyboard's Esc, once the pause after a hunt has run out.
  for (int i = 0; i < 12; ++i) Frame();
  Press(GLFW_KEY_ESCAPE);
  EXPECT_EQ(MenuState.screen, SCREEN_TITLE);
  EXPECT_EQ(MenuState.quit, 0);
}

}  // namespace
