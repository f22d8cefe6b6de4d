// SPDX-License-Identifier: GPL-3.0-or-later
// A hunt without a screen: what it starts with, what its step input records and replays, and
// that a replayed recording moves a fresh world exactly as the original did.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/mesh.h"
#include "hunt/hunt.h"
#include "hunt/replay.h"
#include "hunt/step_input.h"
#include "world/game_state.h"
#include "world/player.h"

namespace {

class HuntTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateMeshTable();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = ::testing::TempDir() + "gm_hunt_" + info->name();
    std::filesystem::create_directories(dir_);
    // A floor with a zombie zone ahead, so that the random source and the actions both matter.
    Write("line.obj", "v -1 0 0\nv 20 0 0\nv 20 0 1\nf 1 2 3\n");
    Write("map.eff", "lineMap = \"" + dir_ + "/line.obj\"\nbackground = \"" + dir_ +
                         "/line.obj\"\nplayer {\nposition = \"0,0.05\"\n}\n"
                         "camera {\nlimit_left = -100\nlimit_right = 100\nlimit_top = 100\n"
                         "limit_bottom = -100\n}\nzombieZones {\nnumZones = 1\nzone_0 {\n"
                         "numZombies = 6\nposition = \"2,0.1\"\nradius = \"1,0\"\n}\n}\n");
  }
  void TearDown() override { CreateMeshTable(); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
  }
  HuntStart Start(std::uint32_t seed, int difficulty) const {
    HuntStart start;
    start.seed = seed;
    start.difficulty = difficulty;
    start.map = dir_ + "/map.eff";
    return start;
  }

  std::string dir_;
};

TEST_F(HuntTest, AHuntBeginsOnAFreshWorldWithAmmunitionByDifficulty) {
  const struct {
    int difficulty, grenades, shells;
  } cases[] = {{0, 60, 150}, {1, 30, 75}, {2, 20, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    Hunt hunt;
    ASSERT_TRUE(BeginHunt(hunt, Start(5, c.difficulty), nullptr, nullptr));
    const GameState& gs = *hunt.world;
    EXPECT_EQ(gs.grenades, c.grenades);
    EXPECT_EQ(gs.grenadesPerPickup, c.grenades);
    EXPECT_EQ(gs.shells, c.shells);
    EXPECT_EQ(gs.shellsPerPickup, c.shells);
    EXPECT_EQ(gs.settings.difficulty, c.difficulty);
    EXPECT_EQ(gs.health, 1.0f);
    EXPECT_EQ(gs.lives, 3);
    EXPECT_EQ(gs.steps, 0u);
    EXPECT_EQ(gs.camera.x, 0.0);
    EXPECT_EQ(gs.respawnPoint.y, 0.05f);
    EXPECT_EQ(count(gs.zombies), 6u);
  }
}

TEST_F(HuntTest, AMissingFirstMapIsNoHuntAndAHeadlessReplayOfItEndsWithOne) {
  Hunt hunt;
  HuntStart start = Start(1, 0);
  start.map = dir_ + "/nothing.eff";
  EXPECT_FALSE(BeginHunt(hunt, start, nullptr, nullptr));
  Demo demo;
  demo.map = start.map;
  demo.steps = 10;
  EXPECT_EQ(ReplayHeadless(demo), 1);
}

// Live actions recorded step by step, then replayed: every step's table is the same, the first
// step's held keys included, and pressed marks only the steps where an action went down.
TEST_F(HuntTest, StepInputRecordsWhatItGivesAndAReplayGivesItBack) {
  const std::vector<std::vector<int>> held = {
      {ACTION_WALK_RIGHT}, {ACTION_WALK_RIGHT, ACTION_FIRE}, {ACTION_WALK_RIGHT}, {}, {}, {ACTION_JUMP}};
  Demo demo;
  demo.map = "data/maps/untitled.eff";
  StepInput live;
  StartStepInput(live, &demo, nullptr);
  std::vector<ActionTable> given;
  for (size_t i = 0; i < held.size(); ++i) {
    unsigned char down[ACTION_COUNT] = {};
    for (int a : held[i]) down[a] = 1;
    given.push_back(NextStepActions(live, i + 1, down));
  }
  demo.steps = held.size();
  EXPECT_EQ(given[0].down[ACTION_WALK_RIGHT], 1);
  EXPECT_EQ(given[0].pressed[ACTION_WALK_RIGHT], 0) << "held from before the hunt: no fresh press";
  EXPECT_EQ(given[1].pressed[ACTION_FIRE], 1);
  EXPECT_EQ(given[2].pressed[ACTION_FIRE], 0);
  EXPECT_EQ(given[5].pressed[ACTION_JUMP], 1);

  Demo read;
  std::string why;
  ASSERT_TRUE(ParseDemo(DemoText(demo), read, why)) << why;
  StepInput replay;
  StartStepInput(replay, nullptr, &read);
  for (size_t i = 0; i < held.size(); ++i) {
    SCOPED_TRACE(i);
    const ActionTable t = NextStepActions(replay, i + 1, nullptr);
    EXPECT_EQ(std::memcmp(&t, &given[i], sizeof t), 0);
  }
}

// A recorded hunt of walking and shooting among zombies, replayed on a fresh world: the same
// summary line, step for step, however many hunts ran before in this process.
TEST_F(HuntTest, AReplayMovesAFreshWorldAsTheRecordedHuntMovedItsOwn) {
  std::string lines[2];
  for (std::string& line : lines) {
    Demo demo;
    Hunt hunt;
    ASSERT_TRUE(BeginHunt(hunt, Start(9, 1), &demo, nullptr));
    for (int step = 0; step < 600; ++step) {
      unsigned char down[ACTION_COUNT] = {};
      down[ACTION_WALK_RIGHT] = step < 300;
      down[ACTION_FIRE] = (step / 20) % 2;
      down[ACTION_JUMP] = step % 97 == 0;
      HuntStep(hunt, down);
      if (hunt.world->mapJump.pending) TakeMapJump(*hunt.world);
    }
    const std::string played = HuntSummary(*hunt.world);
    EXPECT_EQ(demo.steps, 600u);
    Hunt again;
    ASSERT_TRUE(BeginHunt(again, Start(9, 1), nullptr, &demo));
    while (!HuntOver(again)) HuntStep(again, nullptr);
    EXPECT_EQ(HuntSummary(*again.world), played);
    EXPECT_GT(hunt.world->kills + (hunt.world->health < 1.0f ? 1 : 0), 0) << "the zombies met";
    line = played;
  }
  EXPECT_EQ(lines[0], lines[1]) << "a second hunt in the same process plays the same";
}

}  // namespace
