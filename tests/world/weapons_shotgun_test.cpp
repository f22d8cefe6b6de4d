// SPDX-License-Identifier: GPL-3.0-or-later
// The shotgun: when it fires, what a shot costs and leaves behind, and which target it hits.
#include <cmath>

#include "world/entities.h"
#include "world/weapons.h"
#include "world_fixture.h"

namespace world_test {
namespace {

// The player stands at the origin facing right with 10 shells.
class ShotgunTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    gs->player.pos = Vec2(0, 0);
    gs->player.facing = 1;
    gs->shells = 10;
  }
  // Counts the smoke effects among the effects.
  size_t Smoke() {
    size_t n = 0;
    forEach(gs->effects, [&](void* d) { n += static_cast<Actor*>(d)->kind == KIND_SMOKE; });
    return n;
  }
};

// Times are set relative to now. A page delay ending exactly now still blocks the shot, while a
// ready time 1 s ago does not. A shot that fires must spend one shell, set the next shot 0.25 s
// on, leave 20 smoke puffs at the muzzle and push the player back without hurting him.
TEST_F(ShotgunTest, FiresOnlyWhenAllowedAndThenCostsAShellAndRecoils) {
  const double now = WorldTime(*gs);
  struct Case {
    const char* what;
    std::uint8_t dialogOpen;
    double pageDelay, ready;  // relative to now
    int shells;
    bool fires;
  };
  const Case cases[] = {
      {"ready", 0, -1, -1, 10, true},
      {"dialog open", 1, -1, -1, 10, false},
      {"page delay running", 0, 0.1, -1, 10, false},
      {"page delay ending just now", 0, 0, -1, 10, false},
      {"no shells", 0, -1, -1, 0, false},
      {"repeat time running", 0, -1, 0.1, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(gs->effects);
    gs->player.vel = Vec2(0, 0);
    gs->health = 1.0f;
    gs->dialog.active = c.dialogOpen;
    // The deadlines are stored as float, so they are cast the same way the test later compares
    // them.
    gs->dialog.nextAdvanceAt = static_cast<float>(now + c.pageDelay);
    gs->shotgunReadyAt = static_cast<float>(now + c.ready);
    gs->shells = c.shells;
    FireShotgun(*gs);
    if (!c.fires) {
      EXPECT_EQ(gs->shells, c.shells);
      EXPECT_EQ(count(gs->effects), 0u);
      EXPECT_EQ(gs->player.vel.x, 0.0f);
      continue;
    }
    EXPECT_EQ(gs->shells, c.shells - 1);
    EXPECT_FLOAT_EQ(gs->shotgunReadyAt, static_cast<float>(now + 0.25));
    EXPECT_EQ(Smoke(), 20u) << "two puffs of ten at the muzzle";
    for (NamedNode* n = first(gs->effects); n != endNode(gs->effects); n = n->next) {
      // Every puff lies within 0.01 of a point 0.072 ahead of the player.
      EXPECT_GE(ActorAt(n)->pos.x, 0.072f - 0.01f - 1e-6f);
      EXPECT_LT(ActorAt(n)->pos.x, 0.072f + 0.01f + 1e-6f);
    }
    EXPECT_LT(gs->player.vel.x, 0.0f) << "pushed back from the muzzle";
    EXPECT_EQ(gs->health, 1.0f) << "the recoil never hurts";
  }
}

// The shotgun reaches 0.5 ahead but not 1.0, and 0.05 up but not 0.1. Of a zombie and a missile,
// the nearer one is hit. A missile only 0.02 up is missed, and the zombie behind it dies instead.
// An mx of 0 means no missile.
TEST_F(ShotgunTest, HitsTheNearestCandidateAheadWithinRange) {
  struct Case {
    const char* what;
    float zx, zy;       // zombie
    float mx, my;       // missile (mx 0: none)
    std::uint8_t facing;
    bool zombieDies, missileDies;
  };
  const Case cases[] = {
      {"zombie ahead", 0.5f, 0.05f, 0, 0, 1, true, false},
      {"zombie behind", -0.5f, 0, 0, 0, 1, false, false},
      {"facing left", -0.5f, 0, 0, 0, 0, true, false},
      {"out of range", 1.0f, 0, 0, 0, 1, false, false},
      {"too high", 0.5f, 0.1f, 0, 0, 1, false, false},
      {"missile nearer", 0.5f, 0, 0.4f, 0.1f, 1, false, true},
      {"zombie nearer", 0.3f, 0, 0.4f, 0.1f, 1, true, false},
      {"missile at the feet is missed", 0.5f, 0, 0.4f, 0.02f, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(gs->zombies);
    clear(gs->projectiles);
    gs->shells = 10;
    // A ready time of 0 lies in the past, so only the case's own settings decide the shot.
    gs->shotgunReadyAt = 0;
    gs->player.facing = c.facing;
    Actor* z = AddZombie(*gs, c.zx, c.zy);
    Actor* m = nullptr;
    if (c.mx != 0) {
      m = AddActor(gs->projectiles);
      m->kind = KIND_MISSILE_RIGHT;
      m->pos = Vec2(c.mx, c.my);
      m->life = 1.0f;
    }
    FireShotgun(*gs);
    EXPECT_EQ(z->life == 0.0f, c.zombieDies);
    if (m) {
      EXPECT_EQ(m->life == 0.0f, c.missileDies);
    }
  }
}

// The boss stands in front of a zombie, so the boss takes each shot. Before the fight the shot
// harms neither. In the fight the 23rd shot must kill him and end the game, and a cap of 40 shots
// keeps the loop finite.
TEST_F(ShotgunTest, TheBossTakesHitsOnlyInTheFightAndDiesOnTheTwentyThirdOnEasy) {
  Actor* boss = AddBoss(*gs, 0.5f, 0);
  Actor* z = AddZombie(*gs, 0.7f, 0);  // behind the boss: the boss takes the shot
  gs->bossHealth = 1.0f;
  gs->shells = 100;
  FireShotgun(*gs);
  EXPECT_EQ(gs->bossHealth, 1.0f) << "the fight has not begun";
  EXPECT_EQ(z->life, 1.0f);

  gs->bossFightActive = 1;
  int shots = 0;
  while (!gs->bossDead && shots < 40) {
    // A step more than the 0.25 s repeat time before each shot, so none is refused.
    Advance(0.25 + kStep);
    FireShotgun(*gs);
    ++shots;
  }
  EXPECT_EQ(shots, 23);
  EXPECT_EQ(boss->life, 0.0f);
  EXPECT_EQ(gs->gameOver, 1);
}

// Over 128 steps, one second, with a shot allowed every 0.25 s, four shells are spent.
TEST_F(ShotgunTest, CalledEveryStepItFiresEveryQuarterSecond) {
  int fired = 0;
  for (int step = 0; step < 128; ++step) {  // one second
    Advance(kStep);
    const int before = gs->shells;
    FireShotgun(*gs);
    fired += before - gs->shells;
  }
  EXPECT_EQ(fired, 4);
}

}  // namespace
}  // namespace world_test
