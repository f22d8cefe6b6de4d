// SPDX-License-Identifier: GPL-3.0-or-later
// The actor physics step: landing, walls, ceilings, bounces, the point kinds' single probe, the
// zombie freeze and the fast collision loop against the plain one.
#include <cmath>
#include <cstring>

#include "world/actor.h"
#include "world/line_map.h"
#include "world/physics.h"
#include "world_fixture.h"

namespace world_test {
namespace {

class PhysicsTest : public WorldTest {
 protected:
  // One step for one actor.
  int Step(Actor& a) {
    Advance(kStep);
    return StepActor(*gs, a);
  }

  // The velocity the integration gives before any collision.
  static Vec2 Integrated(const Actor& a, bool gravity = true) {
    const double dt = kStep;
    const double ay = a.accel.y + (gravity ? GRAVITY : 0.0f);
    Vec2 v(a.vel.x + a.accel.x * dt / 2.0, a.vel.y + ay * dt / 2.0);
    return Vec2(v.x - dt * v.x / 50000.0, v.y - dt * v.y / 50000.0);
  }

  Actor Body(float x, float y, float vx, float vy, std::uint8_t kind = KIND_ZOMBIE_A) {
    Actor a;
    a.pos = Vec2(x, y);
    a.vel = Vec2(vx, vy);
    a.kind = kind;
    return a;
  }
};

TEST_F(PhysicsTest, BodyLandsAtItsPreviousHeightWithFriction) {
  AddSegment(*gs, Vec2(-1, 0), Vec2(1, 0));
  Actor& p = gs->player;
  p.pos = Vec2(0, 0.005);
  p.vel = Vec2(0.4, -1);
  const Vec2 v = Integrated(p);
  EXPECT_EQ(Step(p), 0);
  EXPECT_FLOAT_EQ(p.pos.y, 0.005f);
  EXPECT_EQ(p.vel.y, 0.0f);
  EXPECT_FLOAT_EQ(p.vel.x, static_cast<float>(v.x - kStep * v.x * 18.0));
  EXPECT_FLOAT_EQ(p.pos.x, static_cast<float>(v.x * kStep));  // the move is kept in x
  EXPECT_EQ(p.wasColliding, 1);
  EXPECT_EQ(p.accel.x, 0.0f);
  EXPECT_EQ(p.accel.y, 0.0f);
}

TEST_F(PhysicsTest, RestingBodyTouchesEveryStepAndArrivalClearsControlLock) {
  AddSegment(*gs, Vec2(-1, 0), Vec2(1, 0));
  Actor& p = gs->player;
  p.pos = Vec2(0, 0.02);
  gs->controlLock = 1;
  int firstContact = -1;
  for (int step = 0; step < 80; ++step) {
    Step(p);
    if (firstContact < 0 && p.wasColliding) {
      firstContact = step;
      EXPECT_EQ(gs->controlLock, 0) << "cleared on the first step of contact";
    } else if (firstContact < 0) {
      EXPECT_EQ(gs->controlLock, 1);
    }
    if (firstContact >= 0) {
      EXPECT_GT(p.pos.y, 0.0f) << "never sinks through";
    }
    // Caught within the floor's reach, it settles in a few steps and then rests for good.
    if (firstContact >= 0 && step > firstContact + 16) {
      EXPECT_EQ(p.wasColliding, 1) << "step " << step;
      EXPECT_EQ(p.vel.y, 0.0f) << "step " << step;
    }
  }
  EXPECT_GT(firstContact, 0);
}

TEST_F(PhysicsTest, WallsStopBodiesWithinReach) {
  AddSegment(*gs, Vec2(0.5, -1), Vec2(0.5, 1));
  struct Case {
    const char* what;
    std::uint8_t kind;
    std::uint8_t bouncy;
    float x, vx;
    bool stops;
  };
  const Case cases[] = {
      {"body within 0.055 moving right", KIND_ZOMBIE_A, 0, 0.44f, 1.0f, true},
      {"body short of reach", KIND_ZOMBIE_A, 0, 0.40f, 1.0f, false},
      {"body moving away", KIND_ZOMBIE_A, 0, 0.47f, -1.0f, false},
      {"body within reach moving left", KIND_ZOMBIE_A, 0, 0.56f, -1.0f, true},
      {"grenade within 0.055", KIND_GRENADE, 1, 0.44f, 1.0f, true},
      {"missile reaches only 0.01", KIND_MISSILE_RIGHT, 1, 0.44f, 1.0f, false},
      {"missile within 0.01", KIND_MISSILE_RIGHT, 1, 0.488f, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gs->player.pos = Vec2(c.x, 5);  // keeps the zombie kinds awake
    Actor a = Body(c.x, 0, c.vx, 0, c.kind);
    a.bouncy = c.bouncy;
    const Vec2 v = Integrated(a);
    Step(a);
    if (c.stops) {
      EXPECT_EQ(a.pos.x, c.x);
      EXPECT_EQ(a.wasColliding, 1);
      if (c.bouncy)
        EXPECT_LT(a.vel.x * c.vx, 0.0f) << "bounces back";
      else
        EXPECT_EQ(a.vel.x, 0.0f);
    } else {
      EXPECT_FLOAT_EQ(a.pos.x, static_cast<float>(c.x + v.x * kStep));
      EXPECT_EQ(a.wasColliding, 0);
    }
  }
}

TEST_F(PhysicsTest, PointKindsProbeOnlyAtTheirFoot) {
  // A wall hanging from 0.1 to 0.3 and a ceiling at 1.0: a body's upper probes meet both, a
  // grenade's single probe at its foot meets neither.
  AddSegment(*gs, Vec2(0.5, 0.1), Vec2(0.5, 0.3));
  AddSegment(*gs, Vec2(-1, 1), Vec2(0.4, 1));
  gs->player.pos = Vec2(0.44f, 0);
  Actor body = Body(0.44f, 0, 1.0f, 0);
  Actor grenade = Body(0.44f, 0, 1.0f, 0, KIND_GRENADE);
  grenade.bouncy = 1;
  Step(body);
  EXPECT_EQ(body.wasColliding, 1);
  EXPECT_EQ(body.pos.x, 0.44f);
  Step(grenade);
  EXPECT_EQ(grenade.wasColliding, 0);
  EXPECT_GT(grenade.pos.x, 0.44f);

  Actor riser = Body(0, 0.79f, 0, 2);
  Actor shell = Body(0, 0.79f, 0, 2, KIND_GIB);
  Step(riser);
  EXPECT_EQ(riser.wasColliding, 1);
  Step(shell);
  EXPECT_EQ(shell.wasColliding, 0);
  Actor high = Body(0, 0.995f, 0, 1, KIND_GIB);
  high.bouncy = 1;
  Step(high);
  EXPECT_EQ(high.wasColliding, 1);
  EXPECT_LT(high.vel.y, 0.0f);
}

TEST_F(PhysicsTest, PlayerCeilingSetsHeadBumpedUntilFalling) {
  AddSegment(*gs, Vec2(-1, 1), Vec2(1, 1));
  Actor& p = gs->player;
  p.pos = Vec2(0, 0.79f);
  p.vel = Vec2(0, 1);
  Step(p);
  EXPECT_FLOAT_EQ(p.pos.y, 0.79f);
  EXPECT_EQ(p.vel.y, 0.0f);
  EXPECT_EQ(gs->headBumped, 1);
  Step(p);  // gravity turns it downwards
  EXPECT_LT(p.vel.y, 0.0f);
  EXPECT_EQ(gs->headBumped, 0);

  // Another body hitting the same ceiling leaves the flag alone.
  Actor z = Body(0, 0.79f, 0, 1);
  Step(z);
  EXPECT_EQ(z.wasColliding, 1);
  EXPECT_EQ(gs->headBumped, 0);
}

TEST_F(PhysicsTest, BounceFactorsOfGrenadesAndMissiles) {
  AddSegment(*gs, Vec2(-1, 0), Vec2(1, 0));
  struct Case {
    const char* what;
    std::uint8_t kind;
    float vx, vy;
  };
  const Case cases[] = {
      {"grenade straight down", KIND_GRENADE, 0, -1},
      {"grenade at 45 degrees", KIND_GRENADE, 1, -1},
      {"gib shallow", KIND_GIB, 2, -0.5f},
      {"missile straight down", KIND_MISSILE_LEFT, 0, -1},
      {"missile at 45 degrees", KIND_MISSILE_RIGHT, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Actor a = Body(0, 0.005f, c.vx, c.vy, c.kind);
    a.bouncy = 1;
    a.life = 1.0f;         // a live fuse, so the step only bounces
    a.nextDripAt = 1e9f;   // and a gib does not drip in this step
    const Vec2 v = Integrated(a);
    const Vec2 move(v.x * kStep, v.y * kStep);
    const double cosA = move.x / std::sqrt(double(move.x) * move.x + double(move.y) * move.y);
    const bool missile = IsMissileKind(c.kind);
    const double f = missile ? 0.4 * std::fabs(cosA) + 0.6 : 0.8 * std::fabs(cosA) + 0.2;
    gs->random = SeededRandom(99);
    RandomState copy = gs->random;
    const double r = Rnd(copy);
    Step(a);
    EXPECT_FLOAT_EQ(a.pos.y, 0.005f);
    EXPECT_NEAR(a.vel.y, -v.y * f, 1e-6);
    if (missile) {
      const double speed = std::hypot(v.x * f, v.y * f);
      EXPECT_NEAR(a.vel.x, r * (v.x > 0 ? 1 : 0) * speed, 1e-6) << "skids at a random fraction";
      EXPECT_NE(Rnd(gs->random), r) << "one draw per floor bounce";
    } else {
      EXPECT_NEAR(a.vel.x, v.x * f, 1e-6);
      EXPECT_EQ(Rnd(gs->random), r) << "no draw";
    }
  }
  // Straight down the factor is 0.2: speed v leaves as v * 0.2 upwards.
  Actor g = Body(0, 0.005f, 0, -1, KIND_GRENADE);
  g.bouncy = 1;
  g.life = 1.0f;
  const Vec2 v = Integrated(g);
  Step(g);
  EXPECT_FLOAT_EQ(g.vel.y, static_cast<float>(-v.y * 0.2));
}

TEST_F(PhysicsTest, SlopedEdgesNeverStopAnything) {
  AddSegment(*gs, Vec2(-1, -1), Vec2(1, 1));
  AddSegment(*gs, Vec2(-1, 1), Vec2(1, -1));
  for (std::uint8_t kind : {KIND_PLAYER, KIND_ZOMBIE_B, KIND_GRENADE, KIND_MISSILE_LEFT}) {
    Actor a = Body(0.0f, 0.005f, 0.3f, -1, kind);
    a.bouncy = kind != KIND_PLAYER && kind != KIND_ZOMBIE_B;
    for (int i = 0; i < 10; ++i) Step(a);
    EXPECT_EQ(a.wasColliding, 0) << int(kind);
    EXPECT_LT(a.pos.y, -0.05f) << int(kind);
  }
}

TEST_F(PhysicsTest, ZombiesBeyondTheFreezeDistanceAreNotStepped) {
  gs->player.pos = Vec2(10, 0);
  for (float dx : {3.01f, -3.01f, 2.99f, -2.99f}) {
    Actor z = Body(10 + dx, 0, 0.2f, 0.1f, KIND_ZOMBIE_C);
    z.accel = Vec2(0.5, 0.5);
    const Actor before = z;
    Step(z);
    const bool frozen = std::fabs(dx) > 3.0f;
    EXPECT_EQ(std::memcmp(&before, &z, sizeof z) == 0, frozen) << dx;
  }
  // Other kinds far away still move.
  Actor gib = Body(20, 0, 0, 0, KIND_GIB);
  Step(gib);
  EXPECT_LT(gib.pos.y, 0.0f);
}

TEST_F(PhysicsTest, EffectsIgnoreGravityAndTheGameOverPinsThePlayer) {
  for (std::uint8_t kind : {KIND_SMOKE, KIND_BLOOD_SPLAT, KIND_EXPLOSION}) {
    Actor e = Body(1, 1, 0, 0, kind);
    Step(e);
    EXPECT_EQ(e.pos.y, 1.0f);
    EXPECT_EQ(e.vel.y, 0.0f);
  }
  gs->gameOver = 1;
  Actor& p = gs->player;
  p.pos = Vec2(2, -0.99f);
  p.vel = Vec2(1, -5);
  Step(p);
  EXPECT_EQ(p.pos.x, 2.0f);
  EXPECT_EQ(p.pos.y, -1.0f);
  EXPECT_GT(p.vel.x, 0.9f) << "the velocity still runs";
  // Any other actor with kind 0 is no player.
  Actor other = Body(2, -0.99f, 1, -5, KIND_PLAYER);
  Step(other);
  EXPECT_GT(other.pos.x, 2.0f);
}

// The fast collision loop (indexed, pre-tested) must give the plain loop's results bit for bit,
// random draws included, on crowded scenes with every kind of segment and actor.
TEST_F(PhysicsTest, FastCollisionMatchesThePlainLoop) {
  // Near the origin, near the edge of the index's range, and beyond it (the full walk).
  for (const float offset : {0.0f, 9990.0f, -30000.0f}) {
    SCOPED_TRACE(offset);
    FreeLineMap(*gs);
    SeedRandom(2024);
    auto grid = [offset] {
      return static_cast<float>(std::floor(Rnd() * 21) * 0.1 - 1.0) + offset;
    };
    for (int i = 0; i < 60; ++i) {
      const float x = grid(), y = grid();
      const float len = static_cast<float>(std::floor(Rnd() * 5 + 1) * 0.1);
      const double shape = Rnd();
      if (shape < 0.4) AddSegment(*gs, Vec2(x, y), Vec2(x + len, y));
      else if (shape < 0.8) AddSegment(*gs, Vec2(x, y), Vec2(x, y + len));
      else AddSegment(*gs, Vec2(x, y), Vec2(x + len, y + len));
    }
    SortLineMap(*gs);
    int hits = 0, levelHits = 0, wallHits = 0;
    for (int trial = 0; trial < 10000; ++trial) {
      Actor a;
      a.kind = static_cast<std::uint8_t>(std::floor(Rnd() * 15));
      a.bouncy = Rnd() < 0.5;
      a.pos = Vec2(Rnd() * 2.2 - 1.1 + offset, Rnd() * 2.2 - 1.1 + offset);
      if (Rnd() < 0.3) a.pos.y = grid() + static_cast<float>(Rnd() * 0.02 - 0.01);
      if (Rnd() < 0.3) a.pos.x = grid() + static_cast<float>(Rnd() * 0.1 - 0.05);
      ActorStep st;
      st.dt = kStep;
      const double speed = Rnd() < 0.1 ? 200 : 6;  // fast movers cross many index columns
      st.newVel = Vec2(Rnd() * speed - speed / 2, Rnd() * speed - speed / 2);
      st.newPos = Vec2(a.pos.x + st.newVel.x * kStep, a.pos.y + st.newVel.y * kStep);
      const bool asPlayer = Rnd() < 0.2;
      const double seed = std::floor(Rnd() * 1e6);

      ActorStep fast = st, plain = st;
      Actor other;
      Actor& target = asPlayer ? gs->player : other;
      target = a;
      gs->headBumped = 0;
      gs->random = SeededRandom(seed);
      CollideLineMap(*gs, target, fast);
      const std::uint8_t fastBump = gs->headBumped;
      const double fastNext = Rnd(gs->random);

      target = a;
      gs->headBumped = 0;
      gs->random = SeededRandom(seed);
      CollideLineMapPlain(*gs, target, plain);
      const double plainNext = Rnd(gs->random);

      ASSERT_EQ(std::memcmp(&fast.newPos, &plain.newPos, sizeof(Vec2)), 0) << "trial " << trial;
      ASSERT_EQ(std::memcmp(&fast.newVel, &plain.newVel, sizeof(Vec2)), 0) << "trial " << trial;
      ASSERT_EQ(fast.hit, plain.hit) << "trial " << trial;
      ASSERT_EQ(fastBump, gs->headBumped) << "trial " << trial;
      ASSERT_EQ(fastNext, plainNext) << "trial " << trial;
      hits += plain.hit;
      levelHits += plain.newPos.y == a.pos.y && st.newPos.y != a.pos.y;
      wallHits += plain.newPos.x == a.pos.x && st.newPos.x != a.pos.x;
    }
    // The scenes must really collide, both ways, for the comparison to mean anything.
    EXPECT_GT(hits, 500);
    EXPECT_GT(levelHits, 150);
    EXPECT_GT(wallHits, 150);
  }
}

}  // namespace
}  // namespace world_test
