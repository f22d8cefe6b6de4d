// SPDX-License-Identifier: GPL-3.0-or-later
// Vexil: waiting for the fight, the four-phase hops, the two missile streams and their rhythm,
// the missiles' spin, fading and hits, the pit, and the death that ends the level.
#include <cmath>

#include "world/world_time.h"
#include "world/actor.h"
#include "world/boss.h"
#include "world/entities.h"
#include "world/line_map.h"
#include "world/physics.h"
#include "world/world_update.h"
#include "world_fixture.h"

namespace world_test {
namespace {

class BossTest : public WorldTest {
 protected:

  // Walks the projectiles list from first() up to the endNode sentinel and keeps only missile
  // kinds, because the list also holds other actors, such as the gore counted in the death test.
  std::vector<Actor*> Missiles() {
    std::vector<Actor*> out;
    for (NamedNode* n = first(gs->projectiles); n != endNode(gs->projectiles); n = n->next)
      if (IsMissileKind(ActorAt(n)->kind)) out.push_back(ActorAt(n));
    return out;
  }
};

// Until bossFightActive is set, BossThink returns 0, so the boss is kept, and it neither turns,
// moves nor throws.
TEST_F(BossTest, WaitsInertUntilTheFightStarts) {
  Actor* b = AddBoss(*gs, 0, 0);
  b->life = 0.0f;  // even a dead one stays until the fight
  // Twenty half-second steps, 10 s in all, without the fight starting.
  for (int i = 0; i < 20; ++i) {
    Advance(0.5);
    EXPECT_EQ(BossThink(*gs, *b), 0);
  }
  EXPECT_EQ(b->facing, 0);
  EXPECT_EQ(b->vel.x, 0.0f);
  EXPECT_EQ(count(gs->projectiles), 0u);
  gs->bossFightActive = 1;
  // A return of 1 from BossThink means the boss is to be removed; once the fight is on, a dead
  // boss is.
  EXPECT_EQ(BossThink(*gs, *b), 1) << "the fight removes a dead boss";
}

// facing holds the phase, cycling 1, 2, 3, 0, 1 with fixed hop velocities; phases 1 and 3 last 2 s
// and phases 0 and 2 last 5 s.
TEST_F(BossTest, HopsThroughTheFourPhasesOnePerDeadline) {
  Actor* b = AddBoss(*gs, 0, 0);
  gs->bossFightActive = 1;
  struct Step {
    int phase;
    float vx, vy;
    double duration;
  };
  const Step steps[] = {{1, 0.29f, 0.74f, 2.0}, {2, 0.42f, 1.13f, 5.0}, {3, -0.37f, 0.77f, 2.0},
                        {0, -0.29f, 1.35f, 5.0}, {1, 0.29f, 0.74f, 2.0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.phase);
    // Each hop starts where the table's hop lands him at home, so his leash leaves it alone.
    b->pos.x = gs->bossHomeX - BossHopLength(Vec2(s.vx, s.vy));
    const double at = Now();
    EXPECT_EQ(BossThink(*gs, *b), 0);
    EXPECT_EQ(b->facing, s.phase);
    EXPECT_EQ(b->vel.x, s.vx);
    EXPECT_EQ(b->vel.y, s.vy);
    // nextActionAt is a float, so the expected deadline is cast the same way.
    EXPECT_FLOAT_EQ(b->nextActionAt, static_cast<float>(at + s.duration));
    // Up to and at the deadline nothing changes, even with a new velocity.
    b->vel = Vec2(9, 9);
    Advance(s.duration - kStep);
    BossThink(*gs, *b);
    Advance(kStep);
    BossThink(*gs, *b);
    EXPECT_EQ(b->facing, s.phase);
    EXPECT_EQ(b->vel.x, 9.0f);
    Advance(kStep);
  }
}

TEST_F(BossTest, AHopThatWouldCarryHimFromHisAltarTurnsOrIsShortened) {
  // Entering phase 2, the long hop to the right (0.42, 1.13), from several places around home.
  const struct {
    float away;
    float vx;  // 0: shortened, towards home
  } cases[] = {{-0.35f, 0.42f}, {0.0f, 0.0f}, {0.3f, -0.42f}, {0.9f, -0.42f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    // Clearing the bosses leaves only the new one, so the landing is measured from x 5.0, where it
    // is added.
    clear(gs->bosses);
    Actor* b = AddBoss(*gs, 5.0f, 0.0f);
    gs->bossFightActive = 1;
    // Phase 1 is set so that the next phase is 2; the ASSERT confirms the change took place.
    b->facing = 1;
    b->pos.x = 5.0f + c.away;
    BossThink(*gs, *b);
    ASSERT_EQ(b->facing, 2);
    EXPECT_EQ(b->vel.y, 1.13f);
    // landing is the offset from home after the hop; it must stay within BOSS_REACH whichever way
    // the hop was changed.
    const float landing = c.away + BossHopLength(b->vel);
    if (c.vx != 0.0f) {
      EXPECT_EQ(b->vel.x, c.vx);
    } else {
      EXPECT_GT(std::fabs(b->vel.x), 0.0f);
      EXPECT_LT(std::fabs(b->vel.x), 0.42f);
    }
    EXPECT_LT(std::fabs(landing), BOSS_REACH);
  }
}

TEST_F(BossTest, ThrowsOnlyInTheLongPhasesAtTheDifficultysRate) {
  // Difficulty d shortens the gap between throws: 0.22, 0.19 and 0.16 s for d = 0, 1 and 2.
  for (int d = 0; d <= 2; ++d) {
    SCOPED_TRACE(d);
    clear(gs->bosses);
    clear(gs->projectiles);
    gs->settings.difficulty = d;
    gs->bossFightActive = 1;
    // With bossNextMissileAt at 0, the first throw is due as soon as a throwing phase begins.
    gs->bossNextMissileAt = 0.0f;
    Actor* b = AddBoss(*gs, 1.0f, 2.0f);
    BossThink(*gs, *b);  // enters phase 1: no throwing
    EXPECT_EQ(count(gs->projectiles), 0u);
    EXPECT_EQ(gs->bossNextMissileAt, 0.0f) << "kept through a hop";
    // Going one step past phase 1's 2 s deadline lets the next BossThink enter phase 2.
    Advance(2.0 + kStep);
    const double at = Now();
    BossThink(*gs, *b);  // phase 2: the first missile comes at once
    ASSERT_EQ(b->facing, 2);
    EXPECT_EQ(count(gs->projectiles), 1u);
    const double gap = 0.22 - d * 0.03;
    EXPECT_FLOAT_EQ(gs->bossNextMissileAt, static_cast<float>(at + gap));
    // Count the missiles of the 5 s phase step by step.
    const int frames = static_cast<int>(5.0 / kStep) - 1;
    for (int i = 0; i < frames; ++i) {
      Advance(kStep);
      BossThink(*gs, *b);
    }
    ASSERT_EQ(b->facing, 2);
    // Throws can only happen on step boundaries, so the gap is rounded up to whole steps; 1e-9
    // keeps an exact multiple from rounding up once more. The tolerance of 2 absorbs the first and
    // last throws.
    const double expected = 5.0 / (std::ceil(gap / kStep + 1e-9) * kStep);
    EXPECT_NEAR(static_cast<double>(count(gs->projectiles)), expected, 2.0);
    // Every throwing step turns the phase by its own length, the first one too.
    EXPECT_NEAR(b->animPhase, (1 + frames) * kStep * 4.2, 1e-3);
  }
}

TEST_F(BossTest, RoundedPhaseParityPicksTheSide) {
  struct Case {
    float phaseBefore;
    std::uint8_t kind;
  };
  // After this frame's growth (4.2 / 64 = 0.065625): 0.365 rounds to 0, 0.765 to 1,
  // 1.565 to 2, 2.865 to 3.
  const Case cases[] = {{0.3f, KIND_MISSILE_LEFT},
                        {0.7f, KIND_MISSILE_RIGHT},
                        {1.5f, KIND_MISSILE_LEFT},
                        {2.8f, KIND_MISSILE_RIGHT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phaseBefore);
    clear(gs->bosses);
    clear(gs->projectiles);
    gs->bossFightActive = 1;
    gs->bossNextMissileAt = 0.0f;
    Actor* b = AddBoss(*gs, 1.0f, 2.0f);
    b->facing = 2;  // throwing, no phase change due
    b->nextActionAt = 1e6f;
    b->animPhase = c.phaseBefore;
    BossThink(*gs, *b);
    const std::vector<Actor*> m = Missiles();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]->kind, c.kind);
    // Each missile starts 0.31 to the thrown side of the boss at x 1.0 and 0.4 above his y of 2.0,
    // with horizontal speed under 0.77 in that direction and vertical speed within ±0.5.
    const bool left = c.kind == KIND_MISSILE_LEFT;
    EXPECT_FLOAT_EQ(m[0]->pos.x, left ? 1.0f - 0.31f : 1.0f + 0.31f);
    EXPECT_FLOAT_EQ(m[0]->pos.y, 2.4f);
    EXPECT_TRUE(left ? (m[0]->vel.x <= 0.0f && m[0]->vel.x > -0.77f)
                     : (m[0]->vel.x >= 0.0f && m[0]->vel.x < 0.77f));
    EXPECT_TRUE(m[0]->vel.y >= -0.5f && m[0]->vel.y < 0.5f);
    EXPECT_EQ(m[0]->bouncy, 1);
    EXPECT_EQ(m[0]->life, 1.0f);
  }
}

// A hit costs 0.2 + 0.02 × difficulty of health, clamped at 0; dx 0.11 is too far to the side, and
// a missile just below the player's position misses.
TEST_F(BossTest, MissileHitsThePlayerOnceNearItsFeet) {
  struct Case {
    const char* what;
    int difficulty;
    float dx, dy;  // missile minus player, before the step
    float healthBefore, healthAfter;
    bool hits;
  };
  const Case cases[] = {
      {"easy, at the centre", 0, 0.0f, 0.1f, 1.0f, 0.8f, true},
      {"medium", 1, 0.05f, 0.1f, 1.0f, 0.78f, true},
      {"hard", 2, 0.0f, 0.05f, 1.0f, 0.76f, true},
      {"too far to the side", 0, 0.11f, 0.1f, 1.0f, 1.0f, false},
      {"at the feet is below the centre", 0, 0.0f, -0.01f, 1.0f, 1.0f, false},
      {"health does not go below 0", 0, 0.0f, 0.1f, 0.1f, 0.0f, true},
  };
  // The player stands at (0, 5), and each missile is placed with zero velocity at the given offset
  // from it.
  gs->player.pos = Vec2(0, 5.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(gs->projectiles);
    clear(gs->effects);
    gs->settings.difficulty = c.difficulty;
    gs->health = c.healthBefore;
    Actor* m = AddBossMissile(*gs, c.dx, 5.0f + c.dy, 0, 0, KIND_MISSILE_RIGHT);
    Advance(kStep);
    // Only missiles are stepped; a nonzero return from StepActor removes the actor from the list,
    // which is how a hit makes Missiles() empty.
    removeIf(gs->projectiles, [this](void* d) {
      Actor& a = *static_cast<Actor*>(d);
      return IsMissileKind(a.kind) ? StepActor(*gs, a) : 0;
    });
    EXPECT_FLOAT_EQ(gs->health, c.healthAfter);
    EXPECT_EQ(Missiles().empty(), c.hits);
    EXPECT_EQ(count(gs->effects) > 0, c.hits) << "gore";
    if (!c.hits) {
      // A miss leaves the missile's life untouched.
      EXPECT_EQ(m->life, 1.0f);
    }
  }
}

TEST_F(BossTest, MissilesSpinAgainstTheirWayAndFadeWhenRestingOrFallenOut) {
  AddSegment(*gs, Vec2(-5, 0), Vec2(5, 0));
  // The player is moved far to the right so that no missile can hit him.
  gs->player.pos = Vec2(100, 0);
  struct Case {
    const char* what;
    Vec2 pos, vel;
    bool fades;
  };
  const Case cases[] = {
      {"flying right", Vec2(0, 1), Vec2(0.5f, 0), false},
      {"flying left", Vec2(0, 1), Vec2(-0.5f, 0), false},
      {"resting on the floor", Vec2(0, 0.005f), Vec2(0, 0), true},
      {"below the world", Vec2(20, -1.5f), Vec2(0.5f, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(gs->projectiles);
    Actor* m = AddBossMissile(*gs, c.pos.x, c.pos.y, c.vel.x, c.vel.y, KIND_MISSILE_LEFT);
    Advance(kStep);
    EXPECT_EQ(StepActor(*gs, *m), 0);
    // A fading missile loses life at 1.5 per second, so one step costs kStep × 1.5.
    EXPECT_FLOAT_EQ(m->life, c.fades ? static_cast<float>(1.0 - kStep * 1.5) : 1.0f);
    const double speed = std::hypot(m->vel.x, m->vel.y);
    if (c.vel.x != 0.0f) {
      // The spin is 880 × speed × step, turning against the direction of travel: negative when
      // moving right. The speed is read after the step.
      EXPECT_NEAR(m->animPhase, kStep * speed * (c.vel.x > 0 ? -880.0 : 880.0), 1e-3);
    } else {
      EXPECT_EQ(m->animPhase, 0.0f);
    }
  }
  // A resting missile is gone after its life runs out: 1 / 1.5 s.
  clear(gs->projectiles);
  AddBossMissile(*gs, 0, 0.005f, 0, 0, KIND_MISSILE_RIGHT);
  int frames = 0;
  // The limit of 200 steps ends the loop even if the missile never disappears.
  while (!Missiles().empty() && frames < 200) {
    Advance(kStep);
    StepActors(*gs, gs->projectiles);
    ++frames;
  }
  // Life 1 fading at 1.5 per second lasts ceil(1 / (1.5 × kStep)) steps before the missile is
  // removed.
  EXPECT_EQ(frames, static_cast<int>(std::ceil(1.0 / (1.5 * kStep))));
}

TEST_F(BossTest, DeathWinsTheLevelOnce) {
  Actor* b = AddBoss(*gs, 1.0f, 2.0f);
  gs->bossFightActive = 1;
  // KillBoss zeroes life, sets bossDead and gameOver, locks input for 3 s and spawns 100 gore
  // actors.
  KillBoss(*gs, *b);
  EXPECT_EQ(b->life, 0.0f);
  EXPECT_EQ(gs->bossDead, 1);
  EXPECT_EQ(gs->gameOver, 1);
  EXPECT_FLOAT_EQ(gs->inputLockUntil, static_cast<float>(Now() + 3.0));
  const std::uint64_t gore = count(gs->projectiles) + count(gs->effects);
  EXPECT_EQ(gore, 100u) << "ten bursts of five gibs and five mists";
  for (NamedNode* n = first(gs->effects); n != endNode(gs->effects); n = n->next) {
    const Actor& mist = *ActorAt(n);
    // Mist spawns within 0.25 of the boss's x and between y 2.05 and 2.55.
    EXPECT_TRUE(mist.pos.x >= 1.0f - 0.15f - 0.1f && mist.pos.x < 1.0f + 0.15f + 0.1f);
    EXPECT_TRUE(mist.pos.y >= 2.05f && mist.pos.y < 2.35f + 0.2f);
  }
  Advance(1.0);
  KillBoss(*gs, *b);  // a second blow in the same frame, or later
  // A second KillBoss adds no gore.
  EXPECT_EQ(count(gs->projectiles) + count(gs->effects), gore);
  // A dead boss is removed by his next thinking step.
  EXPECT_EQ(BossThink(*gs, *b), 1);
}

// The pit test uses the boss's y at the start of the step: -1.01 kills him, while -0.999 survives
// even though the step carries him below -1.
TEST_F(BossTest, ThePitKillsOnlyAFightingBossFromWhereTheStepBegins) {
  struct Case {
    const char* what;
    std::uint8_t fight;
    float y;
    bool dies;
  };
  const Case cases[] = {
      {"fighting, below the world", 1, -1.01f, true},
      {"not fighting yet", 0, -1.5f, false},
      {"fighting, falling through -1 in this step", 1, -0.999f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(gs->bosses);
    gs->bossDead = 0;
    gs->gameOver = 0;
    // A nonzero bossHealth shows whether death zeroes it.
    gs->bossHealth = 0.7f;
    gs->bossFightActive = c.fight;
    Actor* b = AddBoss(*gs, 0, c.y);
    b->vel = Vec2(0, -1.0f);
    b->nextActionAt = 1e6f;  // no hop
    b->facing = 1;
    Advance(kStep);
    UpdateWorld(*gs);
    EXPECT_EQ(gs->bossDead, c.dies ? 1 : 0);
    EXPECT_EQ(gs->gameOver, c.dies ? 1 : 0);
    EXPECT_EQ(gs->bossHealth, c.dies ? 0.0f : 0.7f);
    EXPECT_EQ(count(gs->bosses), c.dies ? 0u : 1u) << "removed by its thinking step";
  }
}

TEST_F(BossTest, AFightOnAFloorThrowsBothWaysAndTheMissilesBounce) {
  AddSegment(*gs, Vec2(-10, 0), Vec2(10, 0));
  // The floor spans -10 to 10 at y 0, and the player is moved aside.
  gs->player.pos = Vec2(50, 0);  // out of the missiles' way
  AddBoss(*gs, 0, 0.005f);
  gs->bossFightActive = 1;
  int left = 0, right = 0;
  // Eight seconds cover phase 1's 2 s hop and all 5 s of phase 2's throwing.
  for (int frame = 0; frame < static_cast<int>(8.0 / kStep); ++frame) {
    Advance(kStep);
    UpdateWorld(*gs);
    for (Actor* m : Missiles()) {
      EXPECT_GE(m->pos.y, -0.01f) << "the floor holds the missiles";
      // A missile with full life and no spin yet is one thrown this step, so each missile is
      // counted once.
      if (m->kind == KIND_MISSILE_LEFT && m->life == 1.0f && m->animPhase == 0.0f) ++left;
      if (m->kind == KIND_MISSILE_RIGHT && m->life == 1.0f && m->animPhase == 0.0f) ++right;
    }
  }
  EXPECT_GT(left, 5);
  EXPECT_GT(right, 5);
  // The missiles never hurt the boss, so he is still present after 8 s.
  EXPECT_EQ(count(gs->bosses), 1u);
}

}  // namespace
}  // namespace world_test
