// SPDX-License-Identifier: GPL-3.0-or-later
// The grenade launcher, grenades in flight and the blast of their explosion.
#include "engine/keys.h"

#include <cmath>

#include "engine/input.h"
#include "world/entities.h"
#include "world/line_map.h"
#include "world/physics.h"
#include "world/weapons.h"
#include "engine/random.h"
#include "world/zombie.h"
#include "world_fixture.h"

#include <vector>

namespace world_test {
namespace {

// Every grenade test starts with the player at the origin and full health, and with 50 grenades,
// so that ammunition never stops a launch unless a test lowers it.
class GrenadeTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    gs->player.pos = Vec2(0, 0);
    gs->health = 1.0f;
    gs->grenades = 50;
  }
  // Reads the actor of the projectile list's last node, where the tests expect LaunchGrenade to
  // have put the grenade it just made.
  Actor* LastProjectile() { return ActorAt(last(gs->projectiles)); }
  // Counts the actors of `list` whose kind matches; each comparison adds 0 or 1.
  size_t CountKind(NamedList& list, int kind) {
    size_t n = 0;
    forEach(list, [&](void* d) { n += static_cast<Actor*>(d)->kind == kind; });
    return n;
  }
};

TEST_F(GrenadeTest, LaunchAimsStraightHighOrLowAndAddsThePlayersVelocity) {
  struct Case {
    const char* what;
    std::uint8_t facing;
    bool up, down;
    double degrees;  // above the horizontal, in the facing direction
  };
  const Case cases[] = {
      {"right straight", 1, false, false, 12.4},  {"left straight", 0, false, false, 12.4},
      {"right high", 1, true, false, 17.2},       {"right low", 1, false, true, -43.1},
      {"left low", 0, false, true, -43.1},        {"up wins over down", 1, true, true, 17.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Half a second between cases puts the 0.25 s repeat time of the case before well behind.
    Advance(0.5);
    gs->player.facing = c.facing;
    gs->player.vel = Vec2(0.1f, 0.2f);
    SetKey(keys, KEY_UP, c.up);
    SetKey(keys, KEY_DOWN, c.down);
    // Turns the keys just set into this step's actions, so the launch reads up and down as held.
    TakeKeys();
    const int before = gs->grenades;
    LaunchGrenade(*gs);
    ASSERT_EQ(gs->grenades, before - 1);
    const Actor& g = *LastProjectile();
    EXPECT_EQ(g.kind, KIND_GRENADE);
    EXPECT_EQ(g.bouncy, 1);
    EXPECT_EQ(g.life, 1.0f);
    const float side = c.facing ? 1.0f : -1.0f;
    // The grenade starts 0.054 ahead of the player on his facing side and 0.08 above him.
    EXPECT_FLOAT_EQ(g.pos.x, side * 0.054f);
    EXPECT_FLOAT_EQ(g.pos.y, 0.08f);
    const double vx = g.vel.x - 0.1, vy = g.vel.y - 0.2;
    EXPECT_NEAR(std::hypot(vx, vy), 1.53, 1e-5);
    EXPECT_GT(vx * side, 0.0);
    // atan2 of the absolute x gives the angle above the horizontal whichever way the player faces,
    // so left and right cases share one expected angle.
    EXPECT_NEAR(std::atan2(vy, std::fabs(vx)) * 180.0 / 3.14159265, c.degrees, 0.1);
  }
}

// The first launch spends a grenade. A second one at once is refused by the repeat time, and so is
// one while the dialog is open. One with no grenades left is refused too, so only one projectile
// is ever made.
TEST_F(GrenadeTest, LaunchWaitsForAmmunitionRepeatAndDialog) {
  gs->grenades = 5;
  LaunchGrenade(*gs);
  EXPECT_EQ(gs->grenades, 4);
  LaunchGrenade(*gs);
  EXPECT_EQ(gs->grenades, 4) << "0.25 s between grenades";
  // One step more than 0.25 s, so the repeat time is surely over and only the dialog can block the
  // next launch.
  Advance(0.25 + kStep);
  gs->dialog.active = 1;
  LaunchGrenade(*gs);
  EXPECT_EQ(gs->grenades, 4) << "not while the dialog is open";
  gs->dialog.active = 0;
  gs->grenades = 0;
  LaunchGrenade(*gs);
  EXPECT_EQ(gs->grenades, 0);
  EXPECT_EQ(count(gs->projectiles), 1u);
}

// The expected push is -(power / 100) * cos(pi/2 * r) and a hurt player loses 0.02 * cos(pi/2 *
// r). For example, a player 0.3 away from power 70 gets f = 0.891, a push of -0.624 and health
// 0.982. At r 0 nobody is pushed, and beyond r 1 the factor turns negative and nothing happens.
TEST_F(GrenadeTest, BlastStrengthByDistanceAndKind) {
  struct Case {
    const char* what;
    std::uint8_t kind;  // KIND_PLAYER: the hunter himself
    float power, dx, dy;  // centre relative to the actor
    bool dies, hurt, pushed;
  };
  const Case cases[] = {
      {"zombie right on the centre", KIND_ZOMBIE_A, 70, 0, 0, false, false, false},
      {"zombie 0.01 away", KIND_ZOMBIE_A, 70, 0.01f, 0, true, false, true},
      {"zombie 0.3 away", KIND_ZOMBIE_A, 70, 0.3f, 0, false, false, true},
      {"zombie beyond 1.0 in y", KIND_ZOMBIE_A, 70, 0, 1.01f, false, false, false},
      {"player 0.3 away", KIND_PLAYER, 70, 0.3f, 0, false, true, true},
      {"player 0.35 away", KIND_PLAYER, 70, 0.35f, 0, false, true, true},
      {"player 0.45 away", KIND_PLAYER, 70, 0.45f, 0, false, false, true},
      {"player by the recoil", KIND_PLAYER, 21, 0.05f, 0, false, false, true},
      {"missile 0.2 away", KIND_MISSILE_LEFT, 50, 0.2f, 0, true, false, true},
      {"missile 0.3 away", KIND_MISSILE_LEFT, 50, 0.3f, 0, false, false, true},
      {"gib 0.2 away", KIND_GIB, 50, 0.2f, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(gs->zombies);
    clear(gs->projectiles);
    gs->health = 1.0f;
    Actor* a;
    // The player is blasted directly, a zombie comes from the zombie list, and every other kind is
    // a plain actor in the projectile list.
    if (c.kind == KIND_PLAYER) {
      a = &gs->player;
    } else if (c.kind == KIND_ZOMBIE_A) {
      a = AddZombie(*gs, 2, 0);
    } else {
      a = AddActor(gs->projectiles);
      a->kind = c.kind;
      a->life = 1.0f;
    }
    // Everyone stands at x 2 at rest, so any x velocity afterwards comes from the blast alone.
    a->pos = Vec2(2, 0);
    a->vel = Vec2(0, 0);
    Blast(*gs, *a, c.power, a->pos.x + c.dx, a->pos.y + c.dy);
    // The player's harm shows in gs->health rather than in his life, so only the others are
    // checked for dying.
    if (c.kind != KIND_PLAYER) {
      EXPECT_EQ(a->life == 0.0f, c.dies);
    }
    const float r = std::hypot(c.dx, c.dy);
    // 1.570795 is about pi/2, so f falls from 1 at the centre to 0 at distance 1.
    const float f = std::cos(1.570795f * r);
    EXPECT_NEAR(gs->health, c.hurt ? 1.0f - 0.02f * f : 1.0f, 1e-6f);
    EXPECT_EQ(a->vel.x != 0.0f, c.pushed);
    if (c.pushed) {
      EXPECT_LT(a->vel.x, 0.0f) << "away from the centre";
      EXPECT_NEAR(a->vel.x, -(c.power / 100.0f) * f, 1e-5f);
    }
  }
}

TEST_F(GrenadeTest, TheBossIsNeverPushedAndHurtOnlyInTheFight) {
  Actor* boss = AddBoss(*gs, 2, 0);
  gs->bossHealth = 1.0f;
  Blast(*gs, *boss, 70, 2.01f, 0);
  EXPECT_EQ(gs->bossHealth, 1.0f);
  gs->bossFightActive = 1;
  int blasts = 0;
  while (!gs->bossDead && blasts < 20) {
    Blast(*gs, *boss, 70, 2.01f, 0);
    ++blasts;
  }
  EXPECT_EQ(blasts, 12) << "a direct hit takes 0.09 on easy";
  EXPECT_EQ(boss->vel.x, 0.0f);
}

// The grenade rests just above a floor from -5 to 5. One zombie stands 0.1 from it and another
// 0.5, and a second grenade lies 0.05 further on.
TEST_F(GrenadeTest, FuseOfTwoSecondsThenTheExplosion) {
  AddSegment(*gs, Vec2(-5, 0), Vec2(5, 0));
  Actor* g = AddActor(gs->projectiles);
  g->kind = KIND_GRENADE;
  g->bouncy = 1;
  g->life = 1.0f;
  g->pos = Vec2(1.0f, 0.005f);
  Actor* near = AddZombie(*gs, 1.1f, 0.0f);
  Actor* far = AddZombie(*gs, 1.5f, 0.0f);
  Actor* other = AddActor(gs->projectiles);  // another grenade, further on
  other->kind = KIND_GRENADE;
  other->bouncy = 1;
  other->life = 1.0f;
  other->pos = Vec2(1.05f, 0.005f);
  near->activeFrom = far->activeFrom = 1e9f;  // asleep: only the blast moves them

  int frames = 0;
  // The loop stops as soon as the projectile list changes size, which is the first grenade going
  // off. The cap of 400 steps keeps a fuse that never ends from looping forever.
  while (count(gs->projectiles) == 2 && frames < 400) {
    Advance(kStep);
    // Only the first grenade's fuse runs: the other is re-armed every step.
    other->life = 1.0f;
    other->vel = Vec2(0, 0);
    // StepActor returns true for actors that are to leave the list, and removeIf takes them out.
    removeIf(gs->projectiles, [&](void* d) { return StepActor(*gs, *static_cast<Actor*>(d)); });
    ++frames;
  }
  // At 128 steps a second, a life of 1.0 burned at 0.5 per second lasts 2 s, which is 256 steps.
  EXPECT_EQ(frames, 256) << "life 1.0 at 0.5 per second";
  EXPECT_EQ(CountKind(gs->effects, KIND_EXPLOSION), 10u);
  EXPECT_EQ(near->life, 0.0f) << "0.1 away: killed";
  EXPECT_EQ(far->life, 1.0f) << "0.5 away: pushed only";
  EXPECT_GT(far->vel.x, 0.0f);
  EXPECT_EQ(other->vel.x, 0.0f) << "other grenades are not blasted";
  EXPECT_EQ(gs->controlLock, 1);
  // The player is about 1.0 from the blast, where cos(pi/2 * r) is near 0, so he is pushed only
  // slightly and not hurt.
  EXPECT_LT(gs->player.vel.x, 0.0f) << "1.0 away the player is only just pushed";
  EXPECT_EQ(gs->health, 1.0f);
}

TEST_F(GrenadeTest, TheBlastPushesTheGibsOfItsOwnKills) {
  // The same kill twice from the same random numbers: once by a grenade, once by a weapon that
  // pushes nothing. Only the grenade's blast moves the gibs, away from where it went off.
  auto gibsAfter = [&](bool grenade, Vec2* centre) {
    // Both runs start from empty lists, a zombie at the same place and seed 7, so they draw the
    // same random numbers and make the same gibs.
    clear(gs->projectiles);
    clear(gs->zombies);
    clear(gs->effects);
    Actor* z = AddZombie(*gs, 1.01f, 0.0f);
    z->activeFrom = 1e9f;
    gs->random = SeededRandom(7);
    if (grenade) {
      Actor* g = AddActor(gs->projectiles);
      g->kind = KIND_GRENADE;
      // A tiny fuse runs out in the grenade's first step.
      g->life = 1e-6f;
      g->pos = Vec2(1.0f, 0.0f);
      Advance(kStep);
      *centre = g->pos;
      removeIf(gs->projectiles, [&](void* d) { return StepActor(*gs, *static_cast<Actor*>(d)); });
    } else {
      KillZombieByWeapon(*gs, *z);
    }
    // The gibs are copied out, because the next call clears the lists.
    std::vector<Actor> gibs;
    forEach(gs->projectiles, [&](void* d) {
      if (static_cast<Actor*>(d)->kind == KIND_GIB) gibs.push_back(*static_cast<Actor*>(d));
    });
    return gibs;
  };
  Vec2 centre;
  const std::vector<Actor> blasted = gibsAfter(true, &centre);
  const std::vector<Actor> still = gibsAfter(false, nullptr);
  ASSERT_EQ(blasted.size(), 5u);
  ASSERT_EQ(still.size(), blasted.size());
  for (size_t i = 0; i < blasted.size(); ++i) {
    SCOPED_TRACE(i);
    // With the same random draws in both runs, the difference in velocity is the blast's push
    // alone.
    const Vec2 push = blasted[i].vel - still[i].vel;
    const Vec2 away = blasted[i].pos - centre;
    EXPECT_GT(Length(push), 0.1f);
    // A positive dot product means the push points away from the centre.
    EXPECT_GT(push.x * away.x + push.y * away.y, 0.0f);
  }
}

// A grenade 0.15 above a zombie's feet and falling must leave the step with x velocity -0.1, a
// fifth of 0.5 and reversed. At 0.25 above, its x velocity stays 0.5.
TEST_F(GrenadeTest, AGrenadeComingDownOnAHeadReboundsWithAFifthOfItsSpeed) {
  Actor* z = AddZombie(*gs, 1.0f, 0.0f);
  z->activeFrom = 1e9f;
  Actor* g = AddActor(gs->projectiles);
  g->kind = KIND_GRENADE;
  g->bouncy = 1;
  g->life = 1.0f;
  g->pos = Vec2(1.0f, 0.15f);
  g->vel = Vec2(0.5f, -0.1f);
  Advance(kStep);
  StepActor(*gs, *g);
  EXPECT_NEAR(g->vel.x, -0.2f * 0.5f, 1e-4f);
  g->pos = Vec2(1.0f, 0.25f);  // above the head's reach
  g->vel = Vec2(0.5f, -0.1f);
  Advance(kStep);
  StepActor(*gs, *g);
  EXPECT_NEAR(g->vel.x, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace world_test
