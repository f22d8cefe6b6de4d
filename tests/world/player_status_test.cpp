// SPDX-License-Identifier: GPL-3.0-or-later
// The status step: infection by difficulty, deadly pits and falls, lives and the end of a hunt.
#include "world/player.h"
#include "world_fixture.h"

namespace world_test {
namespace {

class StatusTest : public WorldTest {
 protected:
  // Places the player at (3, 0.5), away from the respawn point (1, 0.4), with full health and
  // three lives, so a respawn shows as pos.x turning 1 and lives falling to 2.
  void SetUp() override {
    WorldTest::SetUp();
    gs->player.pos = Vec2(3, 0.5f);
    gs->respawnPoint = Vec2(1, 0.4f);
    gs->health = 1.0f;
    gs->lives = 3;
  }
};

TEST_F(StatusTest, InfectionGrowsByDifficultyAndEndsTheHuntWhenFull) {
  // Growth per step is kStep times the rate for the difficulty index, e.g. at difficulty 2
  // infection rises by kStep * 0.005, while the pulse advances kStep * 6.
  const double rates[] = {0.002, 0.0035, 0.005};
  for (int d = 0; d < 3; ++d) {
    SCOPED_TRACE(d);
    gs->settings.difficulty = d;
    gs->infection = 0.5f;
    gs->infectionPulse = 0;
    gs->infected = 1;
    Advance(kStep);
    UpdateStatus(*gs);
    EXPECT_NEAR(gs->infection, 0.5 + kStep * rates[d], 1e-7);
    EXPECT_FLOAT_EQ(gs->infectionPulse, static_cast<float>(kStep * 6));
  }
  gs->infected = 0;
  const float kept = gs->infection;
  UpdateStatus(*gs);
  EXPECT_EQ(gs->infection, kept) << "a cured hunter keeps his level";

  gs->infected = 1;
  // One step of growth carries 0.99999 past 1, so infection is clamped to exactly 1, the hunt ends
  // and input is locked for 3 s from the current world time.
  gs->infection = 0.99999f;
  Advance(kStep);
  UpdateStatus(*gs);
  EXPECT_EQ(gs->infection, 1.0f);
  EXPECT_EQ(gs->gameOver, 1);
  EXPECT_FLOAT_EQ(gs->inputLockUntil, static_cast<float>(WorldTime(*gs) + 3.0));
}

TEST_F(StatusTest, DeathsCostLivesAndTheThirdEndsTheHunt) {
  struct Case {
    const char* what;
    float y;
    std::uint8_t pit;
    float health;
    bool dies, bleeds;
  };
  // Death comes from a deadly pit below -0.5, from falling below -1 with or without a pit, or from
  // health at or below 0; only the pit case adds projectiles.
  const Case cases[] = {
      {"standing", 0.5f, 1, 1.0f, false, false},
      {"in a deadly pit", -0.6f, 1, 1.0f, true, true},
      {"below -0.5 without a deadly pit", -0.6f, 0, 1.0f, false, false},
      {"fallen out of the world", -1.1f, 0, 1.0f, true, false},
      {"bitten to nothing", 0.5f, 0, 0.0f, true, false},
      {"a missile took more than was left", 0.5f, 0, -0.1f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied per case so the projectile count reflects only this case.
    clear(gs->projectiles);
    gs->lives = 3;
    gs->gameOver = 0;
    gs->player.pos = Vec2(3, c.y);
    gs->player.vel = Vec2(0.1f, -0.5f);
    gs->pitIsDeadly = c.pit;
    gs->health = c.health;
    UpdateStatus(*gs);
    EXPECT_EQ(count(gs->projectiles) > 0, c.bleeds);
    if (!c.dies) {
      EXPECT_EQ(gs->lives, 3);
      continue;
    }
    // A death costs one life, resets health to 0.5, starts the fade at 1 and moves the player to
    // the respawn point, leaving the velocity alone.
    EXPECT_EQ(gs->lives, 2);
    EXPECT_EQ(gs->health, 0.5f);
    EXPECT_EQ(gs->lifeLostFade, 1.0f);
    EXPECT_EQ(gs->player.pos.x, 1.0f);
    EXPECT_EQ(gs->player.pos.y, 0.4f);
    EXPECT_EQ(gs->player.vel.y, -0.5f) << "the velocity is kept";
    EXPECT_EQ(gs->gameOver, 0);
  }

  // At two lives a death still respawns; at one, the next sets gameOver and leaves lives at 1
  // instead of 0.
  gs->lives = 2;
  gs->health = 0;
  UpdateStatus(*gs);
  EXPECT_EQ(gs->lives, 1) << "the second death still respawns";
  gs->health = 0;
  Advance(kStep);
  UpdateStatus(*gs);
  EXPECT_EQ(gs->gameOver, 1) << "the third ends the hunt";
  EXPECT_EQ(gs->lives, 1);
  EXPECT_FLOAT_EQ(gs->inputLockUntil, static_cast<float>(WorldTime(*gs) + 3.0));
}

TEST_F(StatusTest, TheMapsSpawnPointCountsOnceTheHunterHasReachedIt) {
  // The marker becomes the respawn point only once reached: 6.95 at its height counts, 6.5 or 0.59
  // above does not, and it stays after walking back.
  gs->hasRespawnMarker = 1;
  gs->respawnMarker = Vec2(7.0f, 0.01f);
  const struct {
    const char* what;
    float x, y;
    float respawnX;  // where the death after this step puts him
  } walk[] = {
      {"before it", 6.5f, 0.01f, 1.0f},
      {"high above it", 7.0f, 0.6f, 1.0f},
      {"at it", 6.95f, 0.01f, 7.0f},
      {"back at the start", 0.5f, 0.01f, 7.0f},
  };
  for (const auto& w : walk) {
    SCOPED_TRACE(w.what);
    gs->player.pos = Vec2(w.x, w.y);
    gs->health = 1.0f;
    // The healthy call lets the marker check run; the zero-health call then kills and shows where
    // the respawn lands.
    UpdateStatus(*gs);
    gs->health = 0.0f;
    gs->lives = 3;
    UpdateStatus(*gs);
    EXPECT_EQ(gs->player.pos.x, w.respawnX);
    EXPECT_EQ(gs->lives, 2) << "a life is lost as anywhere else";
    EXPECT_EQ(gs->health, 0.5f);
  }
}

TEST_F(StatusTest, NothingHappensWhilePausedOrOver) {
  // Either flag blocks everything: zero health, y of -2 and active infection would otherwise cost
  // a life and raise infection.
  for (int which = 0; which < 2; ++which) {
    gs->paused = which == 0;
    gs->gameOver = which == 1;
    gs->infected = 1;
    gs->infection = 0.5f;
    gs->health = 0;
    gs->player.pos = Vec2(3, -2);
    UpdateStatus(*gs);
    EXPECT_EQ(gs->infection, 0.5f);
    EXPECT_EQ(gs->lives, 3);
  }
}

TEST_F(StatusTest, TheEatingLoopFadesOneUnitPerSecondAndStopsAtZero) {
  gs->eatingVolume = 0.1f;
  gs->kidsVolume = 0.5f;
  // At 1/128 s per step, 0.1 needs 12.8 steps, so the 13th clamps it to 0; the frame cap guards
  // against an endless loop.
  int frames = 0;
  while (gs->eatingVolume > 0.0f && frames < 100) {
    Advance(kStep);
    UpdateLoopSounds(*gs);
    ++frames;
  }
  EXPECT_EQ(frames, 13) << "0.1 at 1.0 per second";
  EXPECT_EQ(gs->eatingVolume, 0.0f) << "never below 0";
  EXPECT_EQ(gs->kidsVolume, 0.5f) << "the zombies' nearness sets the kids' loop";
}

}  // namespace
}  // namespace world_test
