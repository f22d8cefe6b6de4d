// SPDX-License-Identifier: GPL-3.0-or-later
// Blood bursts, flashes and smoke: what they spawn, and how gibs, drops and effects fade.
#include <cmath>

#include "world/effects.h"
#include "world/entities.h"
#include "world/line_map.h"
#include "world/physics.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using EffectsTest = WorldTest;

// Counts the list entries of the given kind by adding each comparison's 0 or 1; every entry is
// read as an Actor.
size_t CountKind(NamedList& list, int kind) {
  size_t n = 0;
  forEach(list, [&](void* d) { n += static_cast<Actor*>(d)->kind == kind; });
  return n;
}

TEST_F(EffectsTest, SpawnersFillTheirListsWithinTheirSpread) {
  // A burst at (1, 2) is expected to put five gibs in the projectiles and five splats in the
  // effects.
  AddBloodBurst(*gs, 1, 2);
  ASSERT_EQ(count(gs->projectiles), 5u);
  ASSERT_EQ(count(gs->effects), 5u);
  // Gibs start exactly at the burst point with speeds in [0.6, 1.0), never downwards, and a
  // variant below 6; the 1e-6 margin allows for rounding in Length.
  forEach(gs->projectiles, [](void* d) {
    const Actor& g = *static_cast<Actor*>(d);
    EXPECT_EQ(g.kind, KIND_GIB);
    EXPECT_EQ(g.bouncy, 1);
    EXPECT_EQ(g.life, 1.0f);
    EXPECT_EQ(g.pos.x, 1.0f);
    EXPECT_EQ(g.pos.y, 2.0f);
    EXPECT_GE(g.vel.y, 0.0f) << "upwards or sideways";
    const float v = Length(g.vel);
    EXPECT_GE(v, 0.6f - 1e-6f);
    EXPECT_LT(v, 1.0f);
    EXPECT_LT(g.facing, 6);
  });
  // Splats lie within 0.1 either side in x and up to 0.2 above in y, with a variant below 3.
  forEach(gs->effects, [](void* d) {
    const Actor& m = *static_cast<Actor*>(d);
    EXPECT_EQ(m.kind, KIND_BLOOD_SPLAT);
    EXPECT_EQ(m.life, 0.5f);
    EXPECT_GE(m.pos.x, 0.9f);
    EXPECT_LT(m.pos.x, 1.1f);
    EXPECT_GE(m.pos.y, 2.0f);
    EXPECT_LT(m.pos.y, 2.2f);
    EXPECT_LT(m.facing, 3);
  });

  struct Case {
    const char* what;
    void (*add)(GameState&, float, float);
    std::uint8_t kind;
    float spread;
  };
  // Each spawner adds ten still effects of life 1, centred in x on the point and spread only
  // upwards in y.
  const Case cases[] = {{"explosion", AddExplosion, KIND_EXPLOSION, 0.2f},
                        {"smoke", AddSmoke, KIND_SMOKE, 0.02f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing first leaves only this spawner's entries, so the checks cover them and nothing from
    // the burst.
    clear(gs->effects);
    c.add(*gs, 3, 4);
    ASSERT_EQ(CountKind(gs->effects, c.kind), 10u);
    forEach(gs->effects, [&](void* d) {
      const Actor& e = *static_cast<Actor*>(d);
      EXPECT_EQ(e.life, 1.0f);
      EXPECT_EQ(e.vel.x, 0.0f);
      EXPECT_EQ(e.vel.y, 0.0f);
      EXPECT_GE(e.pos.x, 3 - c.spread / 2);
      EXPECT_LT(e.pos.x, 3 + c.spread / 2);
      EXPECT_GE(e.pos.y, 4.0f);
      EXPECT_LT(e.pos.y, 4 + c.spread);
    });
  }
}

TEST_F(EffectsTest, EffectsFloatInPlaceAndGoOnceLifeIsBelowZero) {
  struct Case {
    std::uint8_t kind;
    float life;
    int frames;  // steps until the step reports it
  };
  // Smoke loses 5.0 per second, mist and flashes 0.5; life exactly 0 still stays a step.
  const Case cases[] = {{KIND_SMOKE, 1.0f, 26}, {KIND_BLOOD_SPLAT, 0.5f, 129},
                        {KIND_EXPLOSION, 1.0f, 257}};
  // The splat's 0.5 lasts 128 steps and the explosion's 1.0 lasts 256, so both lose the same per
  // step, and each is reported a step later, once life is below 0. Smoke loses ten times as much
  // per step, so its 1.0 runs out after 25.6 steps and the 26th reports it.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Actor e;
    e.kind = c.kind;
    e.life = c.life;
    e.pos = Vec2(0, 5);
    int frames = 0;
    while (frames < 1000) {
      Advance(kStep);
      ++frames;
      if (StepActor(*gs, e)) break;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(e.pos.y, 5.0f) << "no gravity";
  }
}

TEST_F(EffectsTest, GibsDripAndFadeOnlyWhileRestingOrFallenOut) {
  // A floor from x -5 to 5 at y 0 for the gib to land and rest on.
  AddSegment(*gs, Vec2(-5, 0), Vec2(5, 0));
  Actor gib;
  gib.kind = KIND_GIB;
  gib.bouncy = 1;
  gib.life = 1.0f;
  gib.pos = Vec2(0, 0.5f);
  gib.vel = Vec2(0.3f, 0);
  // In flight: no fading, spinning against the direction of travel, dripping every 0.1 s.
  for (int i = 0; i < 24; ++i) {
    Advance(kStep);
    ASSERT_EQ(StepActor(*gs, gib), 0);
  }
  // After 24 steps in flight it has not faded, its spin is negative while it moves towards +x, and
  // two to four drops have fallen.
  EXPECT_EQ(gib.life, 1.0f);
  EXPECT_LT(gib.animPhase, 0.0f);
  const size_t drops = CountKind(gs->projectiles, KIND_BLOOD_DROP);
  EXPECT_GE(drops, 2u);
  EXPECT_LE(drops, 4u);
  forEach(gs->projectiles, [](void* d) {
    EXPECT_EQ(static_cast<Actor*>(d)->life, 0.3f);
    EXPECT_EQ(static_cast<Actor*>(d)->bouncy, 1);
  });

  // Resting on the floor it fades at 1.5 per second: gone 2/3 s after it settles.
  int frames = 0, restingFrames = 0;
  while (frames < 400) {
    Advance(kStep);
    ++frames;
    const float life = gib.life;
    const int gone = StepActor(*gs, gib);
    // Only steps that lower life are counted, so the frames spent still falling before it settles
    // are left out.
    if (gib.life < life) ++restingFrames;
    if (gone) break;
  }
  EXPECT_LT(frames, 400);
  EXPECT_EQ(restingFrames, 86) << "1.0 at 1.5 per second";

  // Below -1.0 it fades as well, even in free fall.
  Actor drop;
  drop.kind = KIND_BLOOD_DROP;
  drop.bouncy = 1;
  drop.life = 0.2f;
  drop.pos = Vec2(0, -2);
  frames = 0;
  while (frames < 200) {
    Advance(kStep);
    ++frames;
    if (StepActor(*gs, drop)) break;
  }
  // The gib's 1.0 lasted 86 resting steps; at the same rate the drop's 0.2 needs 0.2 × 86 = 17.2
  // steps, so the 18th reports it.
  EXPECT_EQ(frames, 18) << "0.2 at 1.5 per second";
}

// Each row starts 0.0001 from -1.0 and crosses it in one step: moving down from above does not
// fade on that step and moving up from below does, so the start position decides.
TEST_F(EffectsTest, FallenOutIsJudgedWhereTheStepStarts) {
  const struct {
    const char* what;
    float y, vy;
    bool fades;
  } cases[] = {
      {"crossing -1.0 on the way down", -0.9999f, -1.0f, false},
      {"crossing -1.0 on the way up", -1.0001f, 1.0f, true},
      {"well below", -3.0f, 0.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Actor drop;
    drop.kind = KIND_BLOOD_DROP;
    drop.bouncy = 1;
    drop.life = 0.3f;
    drop.pos = Vec2(0, c.y);
    drop.vel = Vec2(0, c.vy);
    Advance(kStep);
    StepActor(*gs, drop);
    EXPECT_EQ(drop.life < 0.3f, c.fades) << drop.pos.y;
  }
}

TEST_F(EffectsTest, NoDripsOnceTheProjectilesAreCrowded) {
  // With GIB_DRIP_LIMIT + 1 plain actors in the projectiles no drip is added; with exactly
  // GIB_DRIP_LIMIT one is, so drips stop only once the count is above the limit.
  for (unsigned i = 0; i < GIB_DRIP_LIMIT + 1; ++i) AddActor(gs->projectiles);
  Actor gib;
  gib.kind = KIND_GIB;
  gib.life = 1.0f;
  gib.pos = Vec2(0, 5);
  Advance(kStep);
  StepActor(*gs, gib);
  EXPECT_EQ(count(gs->projectiles), GIB_DRIP_LIMIT + 1u);
  clear(gs->projectiles);
  for (unsigned i = 0; i < GIB_DRIP_LIMIT; ++i) AddActor(gs->projectiles);
  Advance(kStep);
  StepActor(*gs, gib);
  EXPECT_GT(count(gs->projectiles), GIB_DRIP_LIMIT + 0u) << "1,999 still allow a drip";
}

}  // namespace
}  // namespace world_test
