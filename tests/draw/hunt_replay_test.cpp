// SPDX-License-Identifier: GPL-3.0-or-later
// A replay in the window (--play, or a best watched from the Records screen) moves on the
// recording alone, and a fresh press of the back key leaves it; one held as it began does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/hunt_loop.h"
#include "app/hunt_record.h"
#include "engine/input.h"
#include "engine/keys.h"
#include "engine/mesh.h"
#include "fake_timer.h"
#include "gl_window.h"
#include "hunt/hunt.h"
#include "hunt/start_text.h"
#include "world/game_state.h"

namespace {

using gm_test::FakeTime;

TEST(HuntReplay, BackPressedAfreshLeavesAReplayAndMovesNothing) {
  ASSERT_TRUE(OpenTestWindow()) << "these tests need a display";
  const std::string dir = ::testing::TempDir() + "gm_draw_hunt_replay";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/line.obj") << "v -1 0 0\nv 40 0 0\nv 40 0 1\nf 1 2 3\n";
  std::ofstream(dir + "/map.eff")
      << "lineMap = \"" + dir + "/line.obj\"\nbackground = \"" + dir + "/line.obj\"\n"
      << "player {\nposition = \"0,0.05\"\n}\n";
  gm_test::InstallFakeTimer(100.0);
  KeyTable keys;
  UseKeyTable(&keys);
  CreateMeshTable();
  Demo demo;
  demo.map = dir + "/map.eff";
  demo.steps = 128 * 60;
  SetReplay(&demo);

  for (bool heldAtStart : {true, false}) {
    SCOPED_TRACE(heldAtStart ? "back held as the replay begins" : "back pressed later");
    Hunt hunt;
    ASSERT_TRUE(BeginHunt(hunt, StartOf(demo), nullptr, ReplayDemo()));
    keys = KeyTable();
    SetKey(keys, KEY_ESCAPE, heldAtStart);
    SetKey(keys, KEY_RIGHT, true);  // the player's keys do not reach a replay
    StartHuntFrames();
    auto frames = [&](int n) {
      for (int i = 0; i < n && !ReplayStopped(); ++i) {
        FakeTime() += 1.0 / 60;
        HuntFrame(hunt);
      }
    };
    frames(30);
    EXPECT_FALSE(ReplayStopped());
    SetKey(keys, KEY_ESCAPE, false);
    frames(2);
    EXPECT_FALSE(ReplayStopped()) << "letting go stops nothing";
    SetKey(keys, KEY_ESCAPE, true);
    frames(2);
    EXPECT_TRUE(ReplayStopped());
    EXPECT_FALSE(HuntOver(hunt)) << "left before its end";
    EXPECT_EQ(hunt.world->player.pos.x, 0.0f) << "nobody walked";
  }
  SetReplay(nullptr);
  UseKeyTable(nullptr);
  CreateMeshTable();
  gm_test::RemoveFakeTimer();
  std::filesystem::remove_all(dir);
}

}  // namespace
