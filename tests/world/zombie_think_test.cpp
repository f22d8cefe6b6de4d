// SPDX-License-Identifier: GPL-3.0-or-later
// The zombies' thinking: waking and chase ranges, facing, turning round at a wall, crowding,
// biting with its blood cap, falls and pits, deaths by weapon, and the player's zombie contact.
#include <cmath>

#include "world/world_time.h"
#include "engine/random.h"
#include "world/actor.h"
#include "world/entities.h"
#include "world/line_map.h"
#include "world/physics.h"
#include "world/world_update.h"
#include "world/zombie.h"
#include "world_fixture.h"

namespace world_test {
namespace {

// Adds one helper to the world fixture: a zombie with fixed state, so each ZombieThink call takes
// a known branch.
class ZombieTest : public WorldTest {
 protected:

  // A zombie that is awake and holds its course: the next decision lies far ahead.
  Actor* Steady(float x, float y, std::uint8_t facing) {
    Actor* z = AddZombie(*gs, x, y);
    // An activeFrom of 0 has passed at any test time, so the zombie is awake.
    z->activeFrom = 0.0f;
    // A decision time this far ahead keeps ZombieThink from choosing a new facing or hop, so only
    // the chosen facing drives the velocity.
    z->nextTurnAt = 1e6f;
    z->facing = facing;
    // A speed of 1 makes the expected velocities plain products; for example, chasing gives -1.5 *
    // 0.15 = -0.225.
    z->speed = 1.0f;
    z->animPhase = 0.0f;
    return z;
  }
};

// The cases place the edges: at |x| <= 2.0 it thinks and at 2.0001 it does not; below 1.5 it
// chases, and at exactly 1.5 it only wanders.
TEST_F(ZombieTest, WakesWithinTwoAndChasesBelowOneAndAHalf) {
  struct Case {
    float x;
    bool thinks, chases;
  };
  const Case cases[] = {
      {2.0f, true, false},   {-2.0f, true, false},  {2.0001f, false, false},
      {1.5f, true, false},   {1.4999f, true, true}, {-1.0f, true, true},
  };
  gs->player.pos = Vec2(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    clear(gs->zombies);
    Actor* z = AddZombie(*gs, c.x, 0);
    z->activeFrom = 0.0f;  // nextTurnAt 0: the first decision is immediate
    const double now = Now();
    // A return of 0 means the zombie was not removed; PitsAndFalls shows 1 for a removal.
    EXPECT_EQ(ZombieThink(*gs, *z), 0);
    if (!c.thinks) {
      // Beyond waking range nothing is written: the decision time and the animation phase stay at
      // 0.
      EXPECT_EQ(z->nextTurnAt, 0.0f);
      EXPECT_EQ(z->animPhase, 0.0f);
      continue;
    }
    // Each awake think advances the phase by kStep * 1.745328, whether the zombie chases or
    // wanders.
    EXPECT_FLOAT_EQ(z->animPhase, static_cast<float>(kStep * 1.745328));
    if (c.chases) {
      // A chase decision schedules the next one 0.2 to 0.7 s ahead.
      EXPECT_GE(z->nextTurnAt, static_cast<float>(now + 0.2));
      EXPECT_LT(z->nextTurnAt, static_cast<float>(now + 0.7));
      // Facing 1 is right and 0 is left, so a zombie at x = -1 turns right towards the player at
      // 0.
      EXPECT_EQ(z->facing, c.x < 0 ? 1 : 0) << "faces the player";
      // lastPos records where the zombie stood at this decision; the stuck count compares against
      // it.
      EXPECT_EQ(z->lastPos.x, c.x);
      // Chase pace, with the facing held before the decision (left).
      EXPECT_FLOAT_EQ(z->vel.x, -1.5f * z->speed * 0.15f);
    } else {
      // A wander decision sets a vertical velocity of 0.5.
      EXPECT_EQ(z->vel.y, 0.5f) << "a hop at every wander decision";
      EXPECT_LT(z->nextTurnAt, static_cast<float>(now + 5.0));
      // Facing 0 maps to -1 and facing 1 to +1; for facing 1 the wander pace is 1.5 * 1 * 0.02 =
      // 0.03.
      EXPECT_FLOAT_EQ(z->vel.x, (2.0f * z->facing - 1.0f) * 1.5f * z->speed * 0.02f);
    }
  }
}

// The zombie is at distance 1, inside chase range, yet it does nothing until activeFrom has
// passed.
TEST_F(ZombieTest, SleepsUntilItsStartTime) {
  gs->player.pos = Vec2(0, 0);
  Actor* z = AddZombie(*gs, 1.0f, 0);
  z->activeFrom = static_cast<float>(Now() + 1.0);
  EXPECT_EQ(ZombieThink(*gs, *z), 0);
  EXPECT_EQ(z->nextTurnAt, 0.0f);
  EXPECT_EQ(z->vel.x, 0.0f);
}

TEST_F(ZombieTest, ChasePaceGrowsWithDifficulty) {
  gs->player.pos = Vec2(0, 0);
  for (int d = 0; d <= 2; ++d) {
    SCOPED_TRACE(d);
    gs->settings.difficulty = d;
    clear(gs->zombies);
    Actor* z = Steady(1.0f, 0, 0);
    ZombieThink(*gs, *z);
    // The pace is multiplied by 1 + difficulty / 7; at difficulty 2 that gives -0.225 * 9 / 7 ≈
    // -0.2893.
    EXPECT_FLOAT_EQ(z->vel.x, static_cast<float>(-1.5 * (1.0 + d / 7.0) * 0.15));
  }
}

TEST_F(ZombieTest, AtThePlayersExactXItTurnsLeft) {
  gs->player.pos = Vec2(0.5f, 0.3f);  // above: no bite
  Actor* z = AddZombie(*gs, 0.5f, 0);
  z->activeFrom = 0.0f;
  z->facing = 1;
  ZombieThink(*gs, *z);
  // With dx exactly 0 the zombie chooses left (facing 0) rather than keeping its facing of 1.
  EXPECT_EQ(z->facing, 0);
}

// ZombieThink only sets velocities, so without a physics step pos never changes and every later
// decision finds the zombie where lastPos left it.
TEST_F(ZombieTest, TurnsRoundAfterTenStuckDecisionsUntilItMoves) {
  gs->player.pos = Vec2(0, 0);
  Actor* z = AddZombie(*gs, 1.0f, 0);  // the player is to the left
  z->activeFrom = 0.0f;
  for (int decision = 1; decision <= 14; ++decision) {
    SCOPED_TRACE(decision);
    Advance(1.0);  // past any decision time
    ZombieThink(*gs, *z);
    const int stuck = decision - 1;  // the first decision sees a fresh lastPos
    EXPECT_EQ(z->stuckFrames, stuck);
    // Only when the count exceeds 10 (decisions 12 to 14) does it face away from the player, to
    // the right.
    EXPECT_EQ(z->facing, stuck > 10 ? 1 : 0);
  }
  // Once the zombie has moved from lastPos, the count drops to 0 and it faces the player again.
  z->pos.x = 0.9f;
  Advance(1.0);
  ZombieThink(*gs, *z);
  EXPECT_EQ(z->stuckFrames, 0);
  EXPECT_EQ(z->facing, 0);
}

// Taken together, the cases show that only a zombie ahead in the walking direction, at the same
// height and within reach, slows it. The factor is 0.1 at a gap of 0.03 and 0.3 at 0.05 or 0.07. A
// zombie that overlaps (0.02) or is out of reach (0.1) does not slow it. Only the first zombie in
// the list that is within reach counts.
TEST_F(ZombieTest, CrowdingSlowsOnlyTheFirstZombieAheadWithinReach) {
  struct Case {
    const char* what;
    float gap, dy;
    float secondGap;  // 0: no second zombie
    float factor;
  };
  const Case cases[] = {
      {"0.03 ahead", 0.03f, 0, 0, 0.1f},
      {"0.05 ahead", 0.05f, 0, 0, 0.3f},
      {"0.02 ahead: overlapping, not slowed", 0.02f, 0, 0, 1.0f},
      {"0.1 ahead: out of reach", 0.1f, 0, 0, 1.0f},
      {"0.03 behind", -0.03f, 0, 0, 1.0f},
      {"on another height", 0.03f, 0.1f, 0, 1.0f},
      {"the first in the list counts", 0.07f, 0, 0.03f, 0.3f},
      {"a far one first does not stop the search", 0.3f, 0, 0.03f, 0.1f},
  };
  // The player is far to the left, so every zombie here chases leftwards, and the one ahead lies
  // at a smaller x.
  gs->player.pos = Vec2(-1.0f, 0);
  // The rear zombie walks left from x = gap towards one at 0 (differences then exact).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(gs->zombies);
    Actor* z = Steady(0.2f, 0, 0);
    ZombieThink(*gs, *z);
    // The unslowed pace of a lone zombie is the baseline for each case's factor.
    const float alone = z->vel.x;
    clear(gs->zombies);
    // For the case with a negative gap, the rear zombie sits at 0 and the other at 0.03, which is
    // behind it.
    const float zx = c.gap > 0 ? c.gap : 0.0f;
    Steady(zx - c.gap, c.dy, 0);
    if (c.secondGap > 0) Steady(zx - c.secondGap, 0, 0);
    // The rear zombie is added last, so the list order puts the others before it.
    z = Steady(zx, 0, 0);
    ZombieThink(*gs, *z);
    EXPECT_FLOAT_EQ(z->vel.x, alone * c.factor);
  }
}

// The zombie is 0.03 to the right of the player and 0.05 below, which is inside bite reach.
TEST_F(ZombieTest, BiteHurtsInfectsStartsTheEatingLoopAndBleeds) {
  gs->player.pos = Vec2(0, 1.0f);
  gs->health = 0.5f;
  Actor* z = Steady(0.03f, 0.95f, 0);
  ZombieThink(*gs, *z);
  // One bite takes 0.005 of health: 0.5 becomes 0.495.
  EXPECT_FLOAT_EQ(gs->health, 0.495f);
  EXPECT_EQ(gs->infected, 1);
  EXPECT_EQ(gs->eatingVolume, 1.0f);
  ASSERT_EQ(gs->events.size(), 1u);
  EXPECT_EQ(gs->events[0].kind, EVENT_LOOP_START) << "the eating loop is asked for";
  EXPECT_EQ(gs->events[0].id, LOOP_EATING);
  EXPECT_FLOAT_EQ(z->nextBiteAt, static_cast<float>(Now() + 0.1));
  // Each bite throws ten blood drops from the zombie's x, 0.15 above its y (0.95 + 0.15 = 1.1),
  // with random depth, velocity, phase and facing within the checked ranges.
  ASSERT_EQ(count(gs->projectiles), 10u);
  for (NamedNode* n = first(gs->projectiles); n != endNode(gs->projectiles); n = n->next) {
    const Actor& d = *ActorAt(n);
    EXPECT_EQ(d.kind, KIND_BLOOD_DROP);
    EXPECT_EQ(d.pos.x, 0.03f);
    EXPECT_FLOAT_EQ(d.pos.y, 1.1f);
    EXPECT_EQ(d.bouncy, 1);
    EXPECT_EQ(d.life, 0.2f);
    EXPECT_TRUE(d.depth >= -0.07f && d.depth < 0.07f);
    EXPECT_TRUE(d.vel.x >= -0.3f && d.vel.x < 0.3f && d.vel.y >= 0.0f && d.vel.y < 0.6f);
    EXPECT_TRUE(d.animPhase >= 0.0f && d.animPhase < 360.0f);
    EXPECT_LT(d.facing, 6);
  }

  // Not again within 0.1 s; the loop is not restarted while it still sounds.
  gs->events.clear();
  // A nonzero eatingVolume stands for a loop that still sounds, so the next bite only raises it to
  // 1 and sends no new event.
  gs->eatingVolume = 0.4f;
  // One step later is still before nextBiteAt, so the health is unchanged.
  Advance(kStep);
  ZombieThink(*gs, *z);
  EXPECT_FLOAT_EQ(gs->health, 0.495f);
  Advance(0.1);
  ZombieThink(*gs, *z);
  // Once 0.1 s has passed the zombie bites again: 0.495 - 0.005 = 0.49.
  EXPECT_FLOAT_EQ(gs->health, 0.49f);
  EXPECT_TRUE(gs->events.empty());
  EXPECT_EQ(gs->eatingVolume, 1.0f);

  // Health stops at 0.
  gs->health = 0.003f;
  Advance(0.2);
  ZombieThink(*gs, *z);
  // 0.003 - 0.005 would go negative, so the health stops at 0.
  EXPECT_EQ(gs->health, 0.0f);
}

// Reach in x is under 0.04 (0.039 bites, 0.04 does not). Reach in y runs from between 0.14 and
// 0.16 below the player to between 0.04 and 0.06 above.
TEST_F(ZombieTest, BiteReachIsTightInXAndAroundTheFeet) {
  struct Case {
    float dx, dy;  // zombie minus player
    bool bites;
  };
  const Case cases[] = {
      {0.0f, -0.05f, true}, {-0.039f, 0.04f, true}, {0.04f, -0.05f, false},
      {0.0f, 0.06f, false}, {0.0f, -0.16f, false},  {0.0f, -0.14f, true},
  };
  gs->player.pos = Vec2(0, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    clear(gs->zombies);
    // Clearing the flag keeps one case's bite from showing in the next.
    gs->infected = 0;
    Actor* z = Steady(c.dx, 1.0f + c.dy, 0);
    ZombieThink(*gs, *z);
    EXPECT_EQ(gs->infected, c.bites ? 1 : 0);
  }
}

// Bites add drops only until the projectile list holds 300: 295 gains 5, and a list of 300 or more
// gains none and uses no random draws.
TEST_F(ZombieTest, BloodStopsAtThreeHundredProjectilesWithoutDrawing) {
  struct Case {
    int before, after;
  };
  const Case cases[] = {{0, 10}, {295, 300}, {300, 300}, {310, 310}};
  gs->player.pos = Vec2(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    clear(gs->projectiles);
    clear(gs->zombies);
    // Plain actors fill the list to the case's starting count.
    for (int i = 0; i < c.before; ++i) AddActor(gs->projectiles);
    Actor* z = Steady(0, -0.05f, 0);
    // Reseeding with the same value records the first random draw. If ZombieThink drew nothing,
    // the next Rnd repeats it.
    SeedRandom(7);
    const double firstDraw = Rnd();
    SeedRandom(7);
    ZombieThink(*gs, *z);
    EXPECT_EQ(count(gs->projectiles), static_cast<std::uint64_t>(c.after));
    if (c.before >= 300) {
      EXPECT_EQ(Rnd(), firstDraw) << "a full list draws nothing";
    }
  }
}

// A deadly pit removes the zombie with gore, even below the world. Below the world without a
// deadly pit, the zombie's life is set to 0 instead. After the game is over this also spawns two
// new zombies, unless the horde already holds 400.
TEST_F(ZombieTest, PitsAndFalls) {
  struct Case {
    const char* what;
    float y;
    std::uint8_t pitIsDeadly, gameOver;
    int zombiesBefore;
    int removed;
    float life;
    bool gore;
    int newZombies;
  };
  const Case cases[] = {
      {"deadly pit", -0.6f, 1, 0, 0, 1, 1.0f, true, 0},
      {"deadly pit, also below the world", -1.2f, 1, 1, 0, 1, 1.0f, true, 0},
      {"harmless pit", -0.6f, 0, 0, 0, 0, 1.0f, false, 0},
      {"out of the world", -1.2f, 0, 0, 0, 0, 0.0f, false, 0},
      {"out of the world after the game", -1.2f, 0, 1, 0, 0, 0.0f, false, 2},
      {"out of the world, horde full", -1.2f, 0, 1, 399, 0, 0.0f, false, 0},
  };
  // The player at x = 5 leaves the zombie at 3.4 at distance 1.6, so it wanders without biting.
  gs->player.pos = Vec2(5.0f, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(gs->zombies);
    clear(gs->projectiles);
    clear(gs->effects);
    gs->pitIsDeadly = c.pitIsDeadly;
    gs->gameOver = c.gameOver;
    for (int i = 0; i < c.zombiesBefore; ++i) AddZombie(*gs, 100.0f, 0);
    Actor* z = Steady(3.4f, c.y, 1);  // wandering distance
    // New zombies take homeY as their height.
    z->homeY = 0.75f;
    EXPECT_EQ(ZombieThink(*gs, *z), c.removed);
    // A return of 1 only reports the removal; the zombie stays in the list, so z can still be read
    // and counts in the total.
    EXPECT_EQ(z->life, c.life);
    EXPECT_EQ(count(gs->effects) > 0 || count(gs->projectiles) > 0, c.gore);
    const std::uint64_t total = c.zombiesBefore + 1 + c.newZombies;
    ASSERT_EQ(count(gs->zombies), total);
    NamedNode* n = first(gs->zombies);
    // New zombies are appended, so skipping the earlier zombies and z reaches them.
    for (std::uint64_t i = 0; i < total - c.newZombies; ++i) n = n->next;
    for (; n != endNode(gs->zombies); n = n->next) {
      const Actor& r = *ActorAt(n);
      // The two new zombies appear 1.6 from the player, one on each side.
      EXPECT_NEAR(std::fabs(r.pos.x - 5.0f), 1.6f, 1e-5f) << r.pos.x;
      EXPECT_EQ(r.pos.y, 0.75f);
    }
  }
}

// A weapon death sets life to 0 and adds gore. About half the time it also appends a fresh zombie
// at y 0.7, placed 1.6 to 2.1 from the player on the side away from the dead one.
TEST_F(ZombieTest, WeaponDeathBleedsAndHalfTheTimeBringsOneBeyondThePlayer) {
  struct Case {
    float zombieX, lo, hi;  // replacement x within [lo, hi]
  };
  // Player at 1.0: a zombie at 0.5 comes back 1.6 to 2.1 right of it; at 1.5, 1.6 to 2.1
  // left; at the player's x, at the player's x.
  const Case cases[] = {{0.5f, 2.6f, 3.1f}, {1.5f, -1.1f, -0.6f}, {1.0f, 1.0f, 1.0f}};
  gs->player.pos = Vec2(1.0f, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zombieX);
    int replaced = 0;
    const int kills = 200;
    for (int i = 0; i < kills; ++i) {
      clear(gs->zombies);
      clear(gs->projectiles);
      clear(gs->effects);
      Actor* z = AddZombie(*gs, c.zombieX, 0.5f);
      KillZombieByWeapon(*gs, *z);
      EXPECT_EQ(z->life, 0.0f);
      EXPECT_GT(count(gs->projectiles) + count(gs->effects), 0u) << "gore";
      KillZombieByWeapon(*gs, *z);  // a second hit before removal changes nothing
      // No replacement was drawn this time, so only the dead zombie is in the list.
      if (count(gs->zombies) == 1) continue;
      ASSERT_EQ(count(gs->zombies), 2u);
      ++replaced;
      const Actor& r = *ActorAt(last(gs->zombies));
      EXPECT_GE(r.pos.x, c.lo - 1e-5f);
      EXPECT_LE(r.pos.x, c.hi + 1e-5f);
      EXPECT_FLOAT_EQ(r.pos.y, 0.7f);
      EXPECT_EQ(r.life, 1.0f);
    }
    // Out of 200 kills, between 50 and 150 replacements must occur.
    EXPECT_GT(replaced, kills / 4);
    EXPECT_LT(replaced, kills * 3 / 4);
  }
}

// Every zombie is at the player's height. The dead one 2.5 away is removed by its step, while the
// dead one 3.5 away and the living one stay.
TEST_F(ZombieTest, DeadZombiesLeaveAtTheirNextPhysicsStepUnlessFrozen) {
  gs->player.pos = Vec2(0, 5);
  Actor* near = AddZombie(*gs, 2.5f, 5);
  Actor* alive = AddZombie(*gs, 1.0f, 5);
  Actor* frozen = AddZombie(*gs, 3.5f, 5);
  near->life = 0.0f;
  frozen->life = 0.0f;
  (void)alive;
  Advance(kStep);
  // removeIf drops each zombie for which StepActor returns true and keeps the order of the rest.
  removeIf(gs->zombies, [this](void* d) { return StepActor(*gs, *static_cast<Actor*>(d)); });
  ASSERT_EQ(count(gs->zombies), 2u);
  EXPECT_EQ(ActorAt(first(gs->zombies)), alive);
  EXPECT_EQ(ActorAt(last(gs->zombies)), frozen);
}

// With no zombie touching, kidsVolume becomes 1 minus half the distance to the nearest zombie. For
// example, distances 1.5 and 0.5 give 1 - 0.25 = 0.75. With none near, it fades by dt and stops at
// 0. A touching zombie also turns newVel.x of 1.0 into 0.7 + 0.1 * kStep, and the zombies after it
// are not looked at.
TEST_F(ZombieTest, PlayerContactSlowsAndNearestSetsTheChildrensVolume) {
  ActorStep step;
  step.dt = kStep;
  step.newPos = Vec2(0, 0);
  step.newVel = Vec2(1.0f, 0);
  struct Case {
    const char* what;
    Vec2 zombies[2];
    int n;
    float kidsBefore, kids, velX;
  };
  const float slow = static_cast<float>(0.7 + 0.1 * kStep);
  const Case cases[] = {
      {"none near: fades by dt", {}, 0, 0.5f, static_cast<float>(0.5 - kStep), 1.0f},
      {"fades to 0", {}, 0, 0.005f, 0.0f, 1.0f},
      {"one 1.0 away", {Vec2(0, 1.0f)}, 1, 0.0f, 0.5f, 1.0f},
      {"touching", {Vec2(0.03f, 0.0f)}, 1, 0.0f, 1.0f - 0.015f, slow},
      {"the one after a touching one is not counted",
       {Vec2(0.03f, 0.0f), Vec2(0.01f, 0.0f)}, 2, 0.0f, 1.0f - 0.015f, slow},
      {"the nearest of two", {Vec2(1.5f, 0.0f), Vec2(0.0f, 0.5f)}, 2, 0.0f, 0.75f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(gs->zombies);
    for (int i = 0; i < c.n; ++i) AddZombie(*gs, c.zombies[i].x, c.zombies[i].y);
    gs->kidsVolume = c.kidsBefore;
    ActorStep s = step;
    ZombieContact(*gs, s);
    EXPECT_FLOAT_EQ(gs->kidsVolume, c.kids);
    EXPECT_FLOAT_EQ(s.newVel.x, c.velX);
  }
}

// This runs the whole world update on a floor: the chasing zombie must reach the player and bite,
// while a distant one is not updated.
TEST_F(ZombieTest, OnAFloorAWokenZombieWalksUpAndBitesWhileAFarOneStaysPut) {
  AddSegment(*gs, Vec2(-10, 0), Vec2(10, 0));
  gs->player.pos = Vec2(0, 0.005f);
  gs->health = 1.0f;
  Actor* hunter = AddZombie(*gs, 1.2f, 0.005f);
  Actor* sleeper = AddZombie(*gs, -4.0f, 0.5f);  // frozen in mid-air
  int firstBite = -1;
  for (int frame = 0; frame < 64 * 20 && firstBite < 0; ++frame) {
    Advance(kStep);
    // The player's velocity is cleared each frame so only the zombie closes the gap.
    gs->player.vel = Vec2();  // the player stands still
    UpdateWorld(*gs);
    EXPECT_GE(hunter->pos.y, 0.0f) << "the floor holds it";
    if (gs->infected) firstBite = frame;
  }
  EXPECT_GT(firstBite, 0) << "no bite within 20 s";
  EXPECT_LT(gs->health, 1.0f);
  // The hunter ends within bite reach in x, which is under 0.04.
  EXPECT_NEAR(hunter->pos.x, 0.0f, 0.04f);
  // A volume above 0.9 means, by 1 - distance / 2, that the nearest zombie is under 0.2 away.
  EXPECT_GT(gs->kidsVolume, 0.9f) << "the nearest zombie is touching";
  EXPECT_EQ(sleeper->pos.y, 0.5f);
  // The sleeper neither fell nor made a decision during the whole run.
  EXPECT_EQ(sleeper->nextTurnAt, 0.0f);
}

}  // namespace
}  // namespace world_test
