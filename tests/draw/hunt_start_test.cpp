// SPDX-License-Identifier: GPL-3.0-or-later
// A hunt's start: the one-time set-up kept across hunts, the HUD's decoration spots, and the
// counters each hunt resets, with ammunition by difficulty.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

#include "app/hunt_loop.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "gl_window.h"
#include "world/game_state.h"

namespace {

TEST(HuntStart, AmmunitionByDifficulty) {
  const struct {
    int difficulty, grenades, shells;
  } cases[] = {{0, 60, 150}, {1, 30, 75}, {2, 20, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    GameState gs;
    StartHunt(gs, c.difficulty);
    EXPECT_EQ(gs.grenades, c.grenades);
    EXPECT_EQ(gs.grenadesPerPickup, c.grenades);
    EXPECT_EQ(gs.shells, c.shells);
    EXPECT_EQ(gs.shellsPerPickup, c.shells);
  }
}

TEST(HuntStart, EveryHuntResetsTheCounters) {
  GameState gs;
  gs.player.pos = Vec2(2.5, 1.25);
  gs.leaveLevel = 1;
  gs.health = 0.1f;
  gs.lives = 1;
  gs.gameOver = 1;
  gs.gameOverFade = 0.7f;
  gs.paused = 1;
  gs.pauseFade = 0.4f;
  gs.dialog.finished = 1;
  gs.dialog.currentLine = 3;
  gs.infection = 0.9f;
  gs.infected = 1;
  gs.lifeLostFade = 0.5f;
  gs.eatingVolume = 100.0f;
  gs.grenades = 0;
  StartHunt(gs, 0);
  EXPECT_EQ(gs.leaveLevel, 0);
  EXPECT_EQ(gs.camera.x, 2.5);
  EXPECT_EQ(gs.camera.y, 1.25);
  EXPECT_FLOAT_EQ(gs.respawnPoint.x, 2.5f);
  EXPECT_FLOAT_EQ(gs.respawnPoint.y, 1.25f);
  EXPECT_EQ(gs.health, 1.0f);
  EXPECT_EQ(gs.lives, 3);
  EXPECT_EQ(gs.gameOver, 0);
  EXPECT_EQ(gs.gameOverFade, 0.0f);
  EXPECT_EQ(gs.paused, 0);
  EXPECT_EQ(gs.pauseFade, 0.0f);
  EXPECT_EQ(gs.dialog.finished, 0);
  EXPECT_EQ(gs.dialog.currentLine, 0);
  EXPECT_EQ(gs.infection, 0.0f);
  EXPECT_EQ(gs.infected, 0);
  EXPECT_EQ(gs.lifeLostFade, 0.0f);
  EXPECT_EQ(gs.eatingVolume, 0.0f);
  EXPECT_EQ(gs.grenades, 60);
}

TEST(HuntStart, DecorationSpots) {
  GameState gs;
  SeedRandom(7);
  FillHudSpots(gs);
  for (int i = 0; i < HUD_SPOT_COUNT; ++i) {
    EXPECT_GE(gs.hudSpots[i].x, -2.5f);
    EXPECT_LT(gs.hudSpots[i].x, 45.0f);
    EXPECT_GE(gs.hudSpots[i].y, 0.0f);
    EXPECT_LT(gs.hudSpots[i].y, 0.8f);
  }
  // Only about ten spots fit 5 apart in 47.5: the first two always do, and any spot that keeps
  // the distance to all earlier ones was accepted by the test, not by giving up.
  EXPECT_GE(std::fabs(gs.hudSpots[1].x - gs.hudSpots[0].x), 5.0f);
  int apart = 0;
  for (int i = 0; i < HUD_SPOT_COUNT; ++i) {
    bool ok = true;
    for (int j = 0; j < i; ++j) ok = ok && std::fabs(gs.hudSpots[i].x - gs.hudSpots[j].x) >= 5.0f;
    apart += ok ? 1 : 0;
  }
  EXPECT_GE(apart, 6);
  EXPECT_LE(apart, 10);
}

TEST(HuntStart, SetUpOnlyOnce) {
  ASSERT_TRUE(OpenTestWindow()) << "this test needs a display";
  GameState& gs = TheGameState();
  // The hunt's font is one the game cannot go without: it is read from the shipped data.
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(GM_SOURCE_DIR), 0);
  InitHunt();
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(gs.huntReady, 1);
  EXPECT_TRUE(IsRunning(gs.clock));
  const Vec2 first = gs.hudSpots[5];
  gs.hudSpots[5] = Vec2(99.0, 99.0);  // a second set-up would overwrite this
  InitHunt();
  EXPECT_FLOAT_EQ(gs.hudSpots[5].x, 99.0f);
  gs.hudSpots[5] = first;
}

}  // namespace
