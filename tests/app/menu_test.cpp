// SPDX-License-Identifier: GPL-3.0-or-later
// The title menu's state machine driven frame by frame: scripted keys, a fake timer stepping
// 1/32 s per frame, and a real window (its close button is one of the ways out).
#include "app/menu_state.h"
#include "app/player_maps.h"
#include "app/title.h"
#include "app/title_timers.h"
#include "engine/clock.h"
#include "engine/actions.h"
#include "engine/input.h"
#include "app/config.h"
#include "app/hunt_keeping.h"
#include "app/hunt_record.h"
#include "app/records_screen.h"
#include "app/title_items.h"
#include "hunt/start_text.h"
#include "engine/timer.h"
#include "platform/window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fake_timer.h"
#include "app_folder.h"
#include "menu_window.h"

namespace {

constexpr double kStep = 1.0 / 32;  // exact in binary, so no frame lands on a debounce deadline
using gm_test::FakeTime;

int gHunts = 0;
int gLoadingFramesAtHunt = -1;
std::string gHuntMap;
HuntStart gStartAtHunt;
bool gReplayAtHunt = false;
void CountHunt() {
  ++gHunts;
  gLoadingFramesAtHunt = MenuState.loadingFrames;
  gHuntMap = HuntMap();
  gStartAtHunt = ChooseHuntStart(MenuState.difficulty);
  gReplayAtHunt = ReplayActive();
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OpenMenuWindow()) GTEST_SKIP() << "needs a display";
    opened_ = true;
    gm_test::InstallFakeTimer(0.0);
    MenuState = MenuStateRecord();
    InitMenuState();
    UseKeyTable(&keys_);
    gHunts = 0;
    gLoadingFramesAtHunt = -1;
    gHuntMap.clear();
    SetHuntEntry(CountHunt);
    SetCheckpoint(false);
  }
  void TearDown() override {
    if (!opened_) return;
    SetHuntEntry(nullptr);
    SetHuntMap("", false);
    UseKeyTable(nullptr);
    gm_test::RemoveFakeTimer();
  }
  void Frame() {
    FakeTime() += kStep;
    TitleFrame();
  }
  void Hold(int key, bool down = true) { SetKey(keys_, key, down); }
  // A checkpoint to go on from, or none; the title has seen the change when this returns.
  void SetCheckpoint(bool kept) {
    SavedHunts& s = TheSavedHunts();
    s = SavedHunts();
    s.haveCheckpoint = kept;
    s.checkpoint.map = "data/maps/catacombs.eff";
    s.checkpoint.difficulty = 2;
    s.checkpoint.continued = true;
    s.checkpoint.carry.steps = 5000;
    TitleItemCount();
  }
  void ReleaseAll() { keys_ = KeyTable(); }
  // Lets any debounce run out without keys.
  void Idle() {
    ReleaseAll();
    for (int i = 0; i < 12; ++i) Frame();
  }
  // One press: held for a frame, then let go until the debounce has run out.
  void Press(int key) {
    Hold(key);
    Frame();
    Idle();
  }

  KeyTable keys_;
  bool opened_ = false;
};

TEST_F(MenuTest, CursorWrapsAroundEachScreensItems) {
  const struct {
    int screen, start, key, expected;
  } cases[] = {
      {SCREEN_TITLE, 0, GLFW_KEY_UP, 5},    {SCREEN_TITLE, 5, GLFW_KEY_DOWN, 0},
      {SCREEN_TITLE, 1, GLFW_KEY_DOWN, 2},  {SCREEN_TITLE, 2, GLFW_KEY_UP, 1},
      {SCREEN_CONTROLS, 0, GLFW_KEY_UP, CONTROL_RETURN_ROW},
      {SCREEN_CONTROLS, CONTROL_RETURN_ROW, GLFW_KEY_DOWN, 0},
      {SCREEN_RECORDS, 0, GLFW_KEY_UP, RECORDS_RETURN_ROW},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " from " << c.start);
    Idle();
    MenuState.screen = static_cast<uint8_t>(c.screen);
    MenuState.selection[c.screen] = static_cast<int8_t>(c.start);
    Hold(c.key);
    Frame();
    EXPECT_EQ(MenuState.selection[c.screen], c.expected);
    EXPECT_EQ(MenuState.screen, c.screen);
    EXPECT_EQ(MenuState.quit, 0);
  }
}


TEST_F(MenuTest, HeldKeysRepeatEveryTwoTenthsForCursorAndThreeTenthsAfterConfirm) {
  const struct {
    const char* name;
    int key;
    int repeatFrames;  // first frame past the debounce, at 1/32 s per frame
  } cases[] = {
      {"down", GLFW_KEY_DOWN, 7},     // 0.2 s
      {"enter", GLFW_KEY_ENTER, 10},  // 0.3 s: title -> controls -> title ...
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Idle();
    MenuState.screen = SCREEN_TITLE;
    MenuState.selection[SCREEN_TITLE] = 2;  // "Controls", so Enter goes back and forth
    MenuState.selection[SCREEN_CONTROLS] = CONTROL_RETURN_ROW;
    Hold(c.key);
    std::vector<int> changes;
    int lastSelection = MenuState.selection[SCREEN_TITLE], lastScreen = MenuState.screen;
    for (int f = 0; f < 45; ++f) {
      Frame();
      if (MenuState.selection[SCREEN_TITLE] != lastSelection || MenuState.screen != lastScreen)
        changes.push_back(f);
      lastSelection = MenuState.selection[SCREEN_TITLE];
      lastScreen = MenuState.screen;
    }
    ASSERT_GE(changes.size(), 4u);
    EXPECT_EQ(changes[0], 0);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], c.repeatFrames);
    EXPECT_EQ(MenuState.quit, 0);
  }
}

TEST_F(MenuTest, BeginHuntingDrawsFiveLoadingFramesThenHuntsAndComesBackToTheTitle) {
  Idle();
  MenuState.selection[SCREEN_TITLE] = 0;
  Hold(GLFW_KEY_ENTER);
  Frame();
  ReleaseAll();
  Hold(GLFW_KEY_ESCAPE);  // back has no handler on the loading screen
  for (int drawn = 1; drawn <= 5; ++drawn) {
    SCOPED_TRACE(drawn);
    EXPECT_EQ(MenuState.screen, SCREEN_LOADING);
    EXPECT_EQ(MenuState.loadingFrames, drawn);
    EXPECT_EQ(gHunts, 0);
    if (drawn < 5) Frame();
  }
  ReleaseAll();
  Frame();
  EXPECT_EQ(gHunts, 1);
  EXPECT_EQ(gLoadingFramesAtHunt, 5);
  EXPECT_EQ(MenuState.screen, SCREEN_TITLE);
  EXPECT_EQ(MenuState.loadingFrames, 0);
  EXPECT_EQ(MenuState.selection[SCREEN_TITLE], 0);
  EXPECT_EQ(MenuState.quit, 0);

  // Back from the hunt, a held Enter waits 0.3 s before it can start the next one.
  Hold(GLFW_KEY_ENTER);
  int framesToConfirm = 0;
  while (MenuState.screen == SCREEN_TITLE && framesToConfirm < 20) {
    Frame();
    ++framesToConfirm;
  }
  EXPECT_EQ(framesToConfirm, 10);
  EXPECT_EQ(MenuState.screen, SCREEN_LOADING);
}

TEST_F(MenuTest, WaysOutAndWaysBack) {
  const struct {
    const char* name;
    int screen, selection, key;
    int quit, screenAfter;
  } cases[] = {
      {"Run Home to Mommy, Enter", SCREEN_TITLE, 5, GLFW_KEY_ENTER, 1, SCREEN_TITLE},
      {"Run Home to Mommy, space", SCREEN_TITLE, 5, GLFW_KEY_SPACE, 1, SCREEN_TITLE},
      {"Esc on the title", SCREEN_TITLE, 1, GLFW_KEY_ESCAPE, 1, SCREEN_TITLE},
      {"Player Maps", SCREEN_TITLE, 1, GLFW_KEY_ENTER, 0, SCREEN_PLAYER_MAPS},
      {"Controls", SCREEN_TITLE, 2, GLFW_KEY_ENTER, 0, SCREEN_CONTROLS},
      {"Options", SCREEN_TITLE, 3, GLFW_KEY_SPACE, 0, SCREEN_OPTIONS},
      {"Records", SCREEN_TITLE, 4, GLFW_KEY_ENTER, 0, SCREEN_RECORDS},
      {"Esc on the records", SCREEN_RECORDS, 1, GLFW_KEY_ESCAPE, 0, SCREEN_TITLE},
      {"Enter on the records' way back", SCREEN_RECORDS, RECORDS_RETURN_ROW, GLFW_KEY_ENTER, 0,
       SCREEN_TITLE},
      {"Enter on a difficulty without a best", SCREEN_RECORDS, 2, GLFW_KEY_ENTER, 0, SCREEN_RECORDS},
      {"left on the title", SCREEN_TITLE, 0, GLFW_KEY_LEFT, 0, SCREEN_TITLE},
      {"Esc on the controls", SCREEN_CONTROLS, 0, GLFW_KEY_ESCAPE, 0, SCREEN_TITLE},
      {"Enter on the controls' way back", SCREEN_CONTROLS, CONTROL_RETURN_ROW, GLFW_KEY_ENTER, 0,
       SCREEN_TITLE},
      {"Enter on a control waits for a key", SCREEN_CONTROLS, 2, GLFW_KEY_ENTER, 0, SCREEN_CONTROLS},
      {"Esc on the options", SCREEN_OPTIONS, 0, GLFW_KEY_ESCAPE, 0, SCREEN_TITLE},
      {"Esc on the player maps", SCREEN_PLAYER_MAPS, 0, GLFW_KEY_ESCAPE, 0, SCREEN_TITLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Idle();
    MenuState.quit = 0;
    MenuState.screen = static_cast<uint8_t>(c.screen);
    MenuState.selection[c.screen] = static_cast<int8_t>(c.selection);
    Hold(c.key);
    Frame();
    EXPECT_EQ(MenuState.quit, c.quit);
    EXPECT_EQ(MenuState.screen, c.screenAfter);
    EXPECT_EQ(gHunts, 0);
    MenuState.rebinding = -1;
  }
}

// "Continue" stands first while a checkpoint is kept and starts the next hunt from it, once;
// the cursor stays on its item as "Continue" comes and goes.
TEST_F(MenuTest, ContinueGoesOnFromTheCheckpointAndTheCursorKeepsItsItem) {
  SetCheckpoint(true);
  ASSERT_EQ(MenuItemCount(SCREEN_TITLE), 7);
  EXPECT_STREQ(TitleItemText(0), "Continue");
  EXPECT_STREQ(TitleItemText(6), "Run Home to Mommy");
  Idle();
  MenuState.screen = SCREEN_TITLE;
  MenuState.selection[SCREEN_TITLE] = 0;
  // From the gamepad: A confirms.
  PadState pad;
  pad.connected = true;
  pad.buttons[PAD_A] = 1;
  UsePadTable(&pad);
  Frame();
  UsePadTable(nullptr);
  for (int i = 0; i < 6 && gHunts == 0; ++i) Frame();
  ASSERT_EQ(gHunts, 1);
  EXPECT_TRUE(gStartAtHunt.continued);
  EXPECT_EQ(gStartAtHunt.map, "data/maps/catacombs.eff");
  EXPECT_EQ(gStartAtHunt.difficulty, 2) << "the checkpoint's, not the menu's";
  EXPECT_FALSE(ChooseHuntStart(0).continued) << "only that one hunt";

  const struct {
    const char* name;
    bool before, after;
    const char* on;
    const char* onAfter;
  } cases[] = {
      {"Continue goes, from Options", true, false, "Options", "Options"},
      {"Continue goes, from itself", true, false, "Continue", "Begin Hunting"},
      {"Continue comes, on Begin Hunting", false, true, "Begin Hunting", "Begin Hunting"},
      {"Continue comes, on the way out", false, true, "Run Home to Mommy", "Run Home to Mommy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetCheckpoint(c.before);
    int at = 0;
    while (std::string(TitleItemText(at)) != c.on) ++at;
    MenuState.selection[SCREEN_TITLE] = static_cast<int8_t>(at);
    TheSavedHunts().haveCheckpoint = c.after;
    Idle();
    EXPECT_STREQ(TitleItemText(MenuState.selection[SCREEN_TITLE]), c.onAfter);
  }
}

// The Records screen: a best's row shows its time and tally and replays its recording from
// the file beside the checkpoint; one that cannot be read stays on the screen and says so.
TEST_F(MenuTest, RecordsShowEachBestAndConfirmReplaysItsRecording) {
  TempFolder folder;
  ForgetSavedHunts();
  HuntTally best;
  best.difficulty = 1;
  best.steps = 128 * 75 + 64;
  best.kills = 1;
  best.continued = true;
  SavedHunts& s = TheSavedHunts();
  KeepBest(s.records, best);
  EXPECT_EQ(RecordValueText(0), "none yet");
  EXPECT_EQ(RecordValueText(1), "1:15.50");
  EXPECT_EQ(RecordDetailText(0), "");
  EXPECT_EQ(RecordDetailText(1),
            "1 kill, 0 deaths, 0 shots, 0 hits, 0 grenades\ncontinued from a checkpoint; confirm "
            "to watch it");

  auto confirmOnMedium = [this] {
    Idle();
    MenuState.screen = SCREEN_RECORDS;
    MenuState.selection[SCREEN_RECORDS] = 0;
    Hold(GLFW_KEY_DOWN);  // from easy down to medium
    Frame();
    ReleaseAll();
    Idle();
    Hold(GLFW_KEY_ENTER);
    Frame();
    ReleaseAll();
    for (int i = 0; i < 6 && MenuState.screen == SCREEN_LOADING; ++i) Frame();
  };
  ::testing::internal::CaptureStderr();
  confirmOnMedium();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ghoulmarch: demo best-med.demo is missing\n");
  EXPECT_EQ(MenuState.screen, SCREEN_RECORDS);
  EXPECT_EQ(gHunts, 0);
  EXPECT_EQ(RecordDetailText(1),
            "1 kill, 0 deaths, 0 shots, 0 hits, 0 grenades\nits recording cannot be watched");

  // With its recording (and its map) there, the best is watched, and the title comes back.
  Demo demo;
  demo.map = "first.eff";
  demo.steps = 9;
  WriteText("first.eff", "lineMap = \"x\"\n");
  WriteText("best-med.demo", DemoText(demo));
  confirmOnMedium();
  EXPECT_EQ(gHunts, 1);
  EXPECT_TRUE(gReplayAtHunt);
  EXPECT_EQ(gStartAtHunt.map, "first.eff");
  EXPECT_EQ(MenuState.screen, SCREEN_TITLE);
  EXPECT_FALSE(ReplayActive()) << "the replay was for that one hunt";
  ForgetSavedHunts();
}

// The controls screen: confirm on an action, let go, press a key: it is bound, swapped with an
// action that had it, and kept in config.eff; esc cancels; the last row but one restores all.
TEST_F(MenuTest, ControlsScreenRebindsSwapsCancelsAndRestores) {
  TempFolder folder;
  WriteText("config.eff", "config_vars {\n\tres_bits = 32\n}\n");
  TheBindings() = DefaultBindings();
  auto rebind = [this](int row, int key) {
    Idle();
    MenuState.screen = SCREEN_CONTROLS;
    MenuState.selection[SCREEN_CONTROLS] = static_cast<int8_t>(row);
    Hold(GLFW_KEY_ENTER);
    Frame();
    EXPECT_EQ(MenuState.rebinding, row) << "press a key";
    Frame();  // Enter still held: it is not the key
    EXPECT_EQ(MenuState.rebinding, row);
    ReleaseAll();
    Frame();
    Hold(key);
    Frame();
    EXPECT_EQ(MenuState.rebinding, -1);
    EXPECT_EQ(MenuState.selection[SCREEN_CONTROLS], row) << "the key did not move the cursor";
    ReleaseAll();
  };
  rebind(ACTION_JUMP, 'W');
  EXPECT_EQ(TheBindings().keys[ACTION_JUMP][0], 'W');
  EXPECT_EQ(TheBindings().keys[ACTION_AIM_UP][0], GLFW_KEY_UP) << "up still aims";
  EXPECT_NE(ReadText("config.eff").find("jump = \"W\""), std::string::npos);

  rebind(ACTION_FIRE, 'W');  // W was jump's: jump takes fire's space
  EXPECT_EQ(TheBindings().keys[ACTION_FIRE][0], 'W');
  EXPECT_EQ(TheBindings().keys[ACTION_JUMP][0], GLFW_KEY_SPACE);

  rebind(ACTION_GRENADE, GLFW_KEY_ESCAPE);  // esc cancels
  EXPECT_EQ(TheBindings().keys[ACTION_GRENADE][0], GLFW_KEY_LEFT_CONTROL);

  // Read back from the file as the next start does.
  TheBindings() = DefaultBindings();
  ReadConfig();
  EXPECT_EQ(TheBindings().keys[ACTION_FIRE][0], 'W');
  EXPECT_EQ(TheBindings().keys[ACTION_JUMP][0], GLFW_KEY_SPACE);

  Idle();
  MenuState.selection[SCREEN_CONTROLS] = CONTROL_DEFAULTS_ROW;
  Hold(GLFW_KEY_ENTER);
  Frame();
  EXPECT_TRUE(TheBindings() == DefaultBindings());
  ReadConfig();
  EXPECT_TRUE(TheBindings() == DefaultBindings()) << "the defaults are saved too";
  ReleaseAll();
}

// The loop itself: it ends after the frame in which the player quit or the window closed. A
// runaway loop is stopped by the fake timer closing the window.
double FakeNowWithLimit() {
  FakeTime() += kStep;
  if (FakeTime() > 5.0 && GameWindow()) glfwSetWindowShouldClose(GameWindow(), 1);
  return FakeTime();
}

TEST_F(MenuTest, TheLoopEndsInTheFrameThePlayerQuitsOrClosesTheWindow) {
  const struct {
    const char* name;
    int key;  // 0: the window is closed instead
  } cases[] = {{"Esc", GLFW_KEY_ESCAPE}, {"window closed", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Idle();
    MenuState.quit = 0;
    glfwSetWindowShouldClose(GameWindow(), 0);
    if (c.key) Hold(c.key);
    else glfwSetWindowShouldClose(GameWindow(), 1);
    SetSystemTimer(FakeNowWithLimit);
    const uint64_t before = FrameCounter;
    TitleLoop();
    SetSystemTimer(gm_test::ReadFakeTime);
    EXPECT_EQ(FrameCounter - before, 1u);
    EXPECT_EQ(MenuState.quit, 1);
  }
}

TEST_F(MenuTest, PacingPeriodGrowsOnAFastMachineAndHalvesOnASlowOne) {
  const struct {
    const char* name;
    double step;
    bool grows;
  } cases[] = {{"100 fps", 0.01, true}, {"20 fps", 0.05, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameClock clock, pacer;
    FpsCounter fpsA, fpsB;
    SetFrameWindow(fpsA, 1);
    Set(pacer, 0, 0, 0.001, SetAlarm);
    int rang = 0;
    for (int f = 0; f < static_cast<int>(3.0 / c.step); ++f) {
      FakeTime() += c.step;
      NextFrame();
      const uint8_t due = StepLoopTimers(clock, fpsA, fpsB, pacer);
      EXPECT_TRUE(due == 0 || due == 255);
      rang += due == 255;
    }
    EXPECT_GT(rang, 0);
    if (c.grows) {
      EXPECT_GT(pacer.alarmTime, 0.005);
    } else {
      EXPECT_LT(pacer.alarmTime, 0.001);
    }
  }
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

// The Player Maps screen: the maps of the player's folder by title; a map chosen starts a hunt
// and the menu comes back to the list; a map that cannot be played is told in one line while the
// list stays.
TEST_F(MenuTest, PlayerMapsListsTheFolderByTitleAndStartsTheMapChosen) {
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
  Hold(GLFW_KEY_ENTER);
  Frame();
  ReleaseAll();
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
  Idle();
  Press(GLFW_KEY_ESCAPE);
  EXPECT_EQ(MenuState.screen, SCREEN_TITLE);
  EXPECT_EQ(MenuState.quit, 0);
}

}  // namespace
