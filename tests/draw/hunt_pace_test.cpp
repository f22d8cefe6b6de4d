// SPDX-License-Identifier: GPL-3.0-or-later
// The hunt's frames against real time: however many frames a second the display draws, the world
// moves in the same fixed steps, so holding a key walks the same distance at 30, 60 or 144.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/keys.h"

#include "app/hunt_loop.h"
#include "engine/input.h"
#include "engine/mesh.h"
#include "fake_timer.h"
#include "gl_window.h"
#include "hunt/hunt.h"
#include "world/game_state.h"
#include "world/world_step.h"

namespace {

using gm_test::FakeTime;

TEST(HuntPace, StepsDueCarryTheRestAndForgiveAStall) {
  const struct {
    double elapsed, owedBefore;
    int steps;
    double owedAfter;
  } cases[] = {
      {1.0 / 128, 0.0, 1, 0.0},               // one step's worth
      {1.0 / 256, 0.0, 0, 1.0 / 256},         // half a step waits for the next frame
      {1.0 / 256, 1.0 / 256, 1, 0.0},         // ... and is played then
      {1.0 / 30, 0.0, 4, 1.0 / 30 - 4.0 / 128},
      {-1.0, 0.0, 0, 0.0},                    // a clock that went back gives nothing
      {5.0, 0.0, MAX_STEPS_PER_FRAME, 1.0 / 128},  // a stall: a quarter second, then on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed);
    double owed = c.owedBefore;
    EXPECT_EQ(StepsDue(c.elapsed, owed), c.steps);
    EXPECT_NEAR(owed, c.owedAfter, 1e-12);
  }
}

class HuntPaceWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenTestWindow()) << "these tests need a display";
    dir_ = ::testing::TempDir() + "gm_draw_hunt_pace";
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ + "/line.obj") << "v -1 0 0\nv 40 0 0\nv 40 0 1\nf 1 2 3\n";
    std::ofstream(dir_ + "/map.eff")
        << "lineMap = \"" + dir_ + "/line.obj\"\nbackground = \"" + dir_ + "/line.obj\"\n"
        << "player {\nposition = \"0,0.05\"\n}\n"
        << "camera {\nlimit_left = -100\nlimit_right = 100\nlimit_top = 100\n"
        << "limit_bottom = -100\n}\n";
    gm_test::InstallFakeTimer(100.0);
    UseKeyTable(&keys_);
  }
  void TearDown() override {
    UseKeyTable(nullptr);
    CreateMeshTable();
    gm_test::RemoveFakeTimer();
  }

  // Holds Right for `seconds` of real time drawn at `fps`; the distance walked.
  float Walk(double fps, double seconds) {
    CreateMeshTable();
    HuntStart start;
    start.seed = 1;
    start.difficulty = 1;
    start.map = dir_ + "/map.eff";
    Hunt hunt;
    EXPECT_TRUE(BeginHunt(hunt, start, nullptr, nullptr));
    const GameState& gs = *hunt.world;
    // Standing still on the floor first.
    keys_ = KeyTable();
    StartHuntFrames();
    for (int i = 0; i < 30; ++i) {
      FakeTime() += 1.0 / 60;
      HuntFrame(hunt);
    }
    const float x0 = gs.player.pos.x;
    SetKey(keys_, KEY_RIGHT, true);
    const int frames = static_cast<int>(std::lround(seconds * fps));
    for (int i = 0; i < frames; ++i) {
      FakeTime() += 1.0 / fps;
      HuntFrame(hunt);
    }
    return gs.player.pos.x - x0;
  }

  std::string dir_;
  KeyTable keys_;
};

// A jump at the door: the frame of the step that asked for the next map shows "Loading..." over
// the old level (the map jump is pending, the old map still in place), and the next frame loads
// the new map before it steps on.
TEST_F(HuntPaceWalk, AMapJumpShowsItsLoadingFrameBeforeTheNextMapLoads) {
  std::ofstream(dir_ + "/next.eff")
      << "lineMap = \"" + dir_ + "/line.obj\"\nbackground = \"" + dir_ + "/line.obj\"\n"
      << "player {\nposition = \"5,0.05\"\n}\n";
  std::ofstream(dir_ + "/door.eff")
      << "lineMap = \"" + dir_ + "/line.obj\"\nbackground = \"" + dir_ + "/line.obj\"\n"
      << "player {\nposition = \"0,0.05\"\n}\n"
      << "mapJump {\nfilename = \"" + dir_ + "/next.eff\"\nposition = \"0,0.005\"\n}\n";
  CreateMeshTable();
  HuntStart start;
  start.map = dir_ + "/door.eff";
  Hunt hunt;
  ASSERT_TRUE(BeginHunt(hunt, start, nullptr, nullptr));
  const GameState& gs = *hunt.world;
  StartHuntFrames();
  // Settle on the floor, then hold jump until a step asks for the next map.
  for (int i = 0; i < 30; ++i) {
    FakeTime() += 1.0 / 60;
    HuntFrame(hunt);
  }
  SetKey(keys_, KEY_UP, true);
  int frames = 0;
  while (gs.mapJump.pending == 0 && frames < 120) {
    FakeTime() += 1.0 / 60;
    HuntFrame(hunt);
    ++frames;
  }
  ASSERT_EQ(gs.mapJump.pending, 1) << "the jump at the door asked for the next map";
  EXPECT_EQ(gs.mapFile, dir_ + "/door.eff") << "drawn over the old level, with \"Loading...\"";
  SetKey(keys_, KEY_UP, false);
  FakeTime() += 1.0 / 60;
  HuntFrame(hunt);
  EXPECT_EQ(gs.mapJump.pending, 0);
  EXPECT_EQ(gs.mapFile, dir_ + "/next.eff") << "the next frame loads it";
  EXPECT_GT(gs.player.pos.x, 4.0f);
}

TEST_F(HuntPaceWalk, HoldingRightForThreeSecondsWalksAsFarAtEveryFrameRate) {
  const float at60 = Walk(60.0, 3.0);
  ASSERT_GT(at60, 1.0f) << "the hunter walked";
  for (double fps : {30.0, 144.0, 240.0}) {
    SCOPED_TRACE(fps);
    EXPECT_NEAR(Walk(fps, 3.0), at60, at60 * 0.03f);
  }
}

}  // namespace
