// SPDX-License-Identifier: GPL-3.0-or-later
// Vexil's fight on the shipped chapel, left to run: the hunter wakes him, then stands idle at
// the arena's edge for ten minutes of steps (his health topped up and his infection cured, so
// the fight never ends by his death). Over many seeds and every difficulty, Vexil must stay near his altar and alive:
// he dies only by the hunter's hand. The hunter is never inside Vexil, and the camera shows
// them both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "data/named_list.h"
#include "engine/actions.h"
#include "hunt/hunt.h"
#include "world/actor.h"
#include "world/boss.h"
#include "world/camera.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/world_time.h"

#include "shipped_maps_fixture.h"

namespace {

// Fifty seeds in five runs of ten, which the test runner may play side by side. Under the
// sanitizers (a debug build many times slower) two seeds a run look for memory faults; the
// plain build plays all fifty.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSeedsPerRun = 2;
#else
constexpr int kSeedsPerRun = 10;
#endif
constexpr std::uint64_t kTenMinutes = 10 * 60 * 128;

class VexilArenaTest : public gm_test::ShippedMapsTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { SetUpShippedMaps(1); }
};

const Actor* Boss(GameState& gs) {
  return count(gs.bosses) == 0 ? nullptr : ActorAt(first(gs.bosses));
}

// Steps with nothing held, or with the page action pressed (held for this one step).
void Step(Hunt& hunt, bool page) {
  unsigned char live[ACTION_COUNT];
  std::memset(live, 0, sizeof live);
  if (page) live[ACTION_PAGE] = 1;
  HuntStep(hunt, live);
}

TEST_P(VexilArenaTest, AnIdleHunterNeverSeesVexilLeaveHisArenaOrDie) {
  const int firstSeed = GetParam() * kSeedsPerRun + 1;
  for (int seed = firstSeed; seed < firstSeed + kSeedsPerRun; ++seed) {
    SCOPED_TRACE(seed);
    Hunt hunt;
    HuntStart start;
    start.seed = static_cast<std::uint32_t>(seed);
    start.difficulty = seed % 3;
    start.map = "data/maps/chapel.eff";
    ASSERT_TRUE(BeginHunt(hunt, start, nullptr, nullptr));
    GameState& gs = *hunt.world;
    ASSERT_NE(Boss(gs), nullptr);
    const float home = gs.bossHomeX;

    // The hunter walks up to the Reverend: he is put where the dialog opens for one coming from
    // the chapel's door, and pages it through.
    gs.player.pos.x = gs.dialog.pos.x - 0.19f;
    for (int i = 0; i < 128 * 30 && !gs.bossFightActive; ++i) Step(hunt, i % 96 == 0);
    ASSERT_EQ(gs.bossFightActive, 1);
    const float edge = gs.player.pos.x;

    float farthest = 0.0f, nearestHunter = 100.0f, lowest = 100.0f;
    int unseen = 0;
    for (std::uint64_t i = 0; i < kTenMinutes; ++i) {
      gs.health = 1.0f;
      gs.infection = 0.0f;
      Step(hunt, false);
      const Actor* b = Boss(gs);
      ASSERT_NE(b, nullptr) << "Vexil is gone after " << i << " steps";
      farthest = std::max(farthest, std::fabs(b->pos.x - home));
      nearestHunter = std::min(nearestHunter, std::fabs(b->pos.x - gs.player.pos.x));
      lowest = std::min(lowest, b->pos.y);
      // Once the camera has glided over, both stand inside a 4:3 picture.
      if (i > 128 * 3 && (std::fabs(gs.camera.x - b->pos.x) > CAMERA_HALF_VIEW_X ||
                          std::fabs(gs.camera.x - gs.player.pos.x) > CAMERA_HALF_VIEW_X))
        ++unseen;
    }
    const Actor* b = Boss(gs);
    EXPECT_EQ(gs.bossDead, 0);
    EXPECT_EQ(gs.gameOver, 0);
    EXPECT_GT(b->life, 0.0f);
    EXPECT_GT(gs.bossHealth, 0.99f) << "nothing but the hunter may hurt him";
    EXPECT_LE(farthest, BOSS_REACH) << "his hops carried him from his altar";
    EXPECT_GT(lowest, -0.05f) << "he fell below his floor";
    EXPECT_GE(nearestHunter, BOSS_HALF_WIDTH) << "the hunter stood inside him";
    EXPECT_NEAR(gs.player.pos.x, edge, 0.01f) << "the idle hunter was moved";
    EXPECT_EQ(unseen, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(FiftySeeds, VexilArenaTest, ::testing::Range(0, 5));

}  // namespace
