// SPDX-License-Identifier: GPL-3.0-or-later
// The crowding and grenade checks from zombies sorted by x against the plain ones over every
// zombie: the same zombies, the same records to the bit and the same random draws.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "world/world_time.h"
#include "engine/random.h"
#include "world/entities.h"
#include "world/world_update.h"
#include "world/zombie.h"
#include "world/zombie_crowd.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using ZombieCrowdTest = WorldTest;

struct Scene {
  const char* what;
  int zombies;
  float width;         // zombies stand over x in [-width / 2, width / 2]
  bool pitIsDeadly;    // zombies below -0.5 leave the list during the walk
  bool gameOver;       // zombies below -1 bring replacements at the end of the list (unless
                       // the pit is deadly: then they have left before)
  bool oddPositions;   // some at the same x, at -0 and 0, at infinite or undefined x
};

// A crowd walking both ways, some standing, on a few heights.
void Populate(GameState& gs, const Scene& s, std::uint32_t seed) {
  SeedRandom(seed);
  gs.random = SeededRandom(seed);
  gs.pitIsDeadly = s.pitIsDeadly;
  gs.gameOver = s.gameOver;
  gs.player.pos = Vec2(0.0f, 0.0f);
  // Two heights within reach of each other, one out of reach, and a pair straddling the line
  // below which zombies leave or are replaced, so the ones that stay can be crowded by them.
  const float edge = s.pitIsDeadly ? -0.5f : -1.0f;
  const float heights[] = {0.0f, 0.05f, 0.3f, edge + 0.04f, edge - 0.04f};
  const int levels = (s.pitIsDeadly || s.gameOver) ? 5 : 3;
  for (int i = 0; i < s.zombies; ++i) {
    const float x = static_cast<float>((Rnd() - 0.5) * s.width);
    Actor* z = AddZombie(gs, x, heights[static_cast<int>(Rnd() * levels)]);
    z->activeFrom = 0.0f;
    const double v = Rnd();
    z->vel.x = v < 0.1 ? 0.0f : static_cast<float>(v - 0.55);
    z->facing = z->vel.x > 0.0f ? 1 : 0;
  }
  if (!s.oddPositions) return;
  const float odd[] = {0.0f, -0.0f, 0.0f, 0.03f, 0.03f, std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()};
  for (float x : odd) {
    for (float vx : {-0.3f, 0.3f}) {
      Actor* z = AddZombie(gs, x, 0.0f);
      z->activeFrom = 0.0f;
      z->vel.x = vx;
    }
  }
}

std::vector<Actor> Records(GameState& gs) {
  std::vector<Actor> out;
  for (NamedNode* n = first(gs.zombies); n != endNode(gs.zombies); n = n->next)
    out.push_back(*ActorAt(n));
  return out;
}

TEST_F(ZombieCrowdTest, SortedCrowdingMatchesThePlainCheckOnRandomScenes) {
  const Scene scenes[] = {
      {"a dense crowd", 400, 3.0f, false, false, false},
      {"a sparse crowd", 200, 6.0f, false, false, false},
      {"shoulder to shoulder", 300, 0.5f, false, false, true},
      {"some fall into a deadly pit", 300, 2.0f, true, false, false},
      {"the fallen are replaced after the game is over", 360, 4.0f, false, true, true},
  };
  for (const Scene& scene : scenes) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(::testing::Message() << scene.what << ", seed " << seed);
      auto sorted = std::make_unique<GameState>();
      auto plain = std::make_unique<GameState>();
      Populate(*sorted, scene, seed);
      Populate(*plain, scene, seed);
      int crowded = 0;
      bool left = false, came = false;  // the list shrank or grew during a walk
      for (int frame = 0; frame < 6; ++frame) {
        sorted->steps += 1;
        plain->steps += 1;
        sorted->random = SeededRandom(100 + frame);
        StepActors(*sorted, sorted->zombies);
        const std::uint64_t listed = count(sorted->zombies);
        ThinkZombies(*sorted);
        left |= count(sorted->zombies) < listed;
        came |= count(sorted->zombies) > listed;
        const double nextSorted = Rnd(sorted->random);
        plain->random = SeededRandom(100 + frame);
        StepActors(*plain, plain->zombies);
        ThinkZombiesPlain(*plain);
        const double nextPlain = Rnd(plain->random);
        EXPECT_EQ(nextSorted, nextPlain) << "frame " << frame;
        const std::vector<Actor> a = Records(*sorted), b = Records(*plain);
        ASSERT_EQ(a.size(), b.size()) << "frame " << frame;
        ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Actor)), 0)
            << "frame " << frame;
        EXPECT_EQ(count(sorted->projectiles), count(plain->projectiles));
        EXPECT_FALSE(sorted->crowd.live);
        // Awake zombies with someone in reach ahead: the frames do exercise the rule.
        for (const Actor& z : a) {
          if (!(std::fabs(z.pos.x) <= ZOMBIE_WAKE_RANGE)) continue;
          float dx = 0.0f;
          for (const Actor& w : a) {
            if (CrowdsAhead(z, w.pos.x, w.pos.y, dx)) {
              ++crowded;
              break;
            }
          }
        }
      }
      EXPECT_GT(crowded, 0) << "nobody in the scene is ever crowded";
      EXPECT_EQ(left, scene.pitIsDeadly);
      EXPECT_EQ(came, scene.gameOver);
    }
  }
}

// Grenades dropping onto a crowd: the first zombie in list order whose head a grenade is on
// turns it back, and some blow up, killing zombies and bringing replacements mid-walk.
void Bombard(GameState& gs, int zombies, int grenades, std::uint32_t seed) {
  SeedRandom(seed);
  gs.random = SeededRandom(seed);
  gs.player.pos = Vec2(0.0f, 0.0f);
  for (int i = 0; i < zombies; ++i) {
    const float y = Rnd() < 0.8 ? 0.0f : 0.1f;
    Actor* z = AddZombie(gs, static_cast<float>((Rnd() - 0.5) * 2.0), y);
    z->activeFrom = 0.0f;
  }
  for (int i = 0; i < grenades; ++i) {
    Actor* g = AddActor(gs.projectiles);
    g->kind = KIND_GRENADE;
    g->bouncy = 1;
    // Also beyond the crowd, where the replacements land (1.6 to 2.6 from the player).
    g->pos = Vec2(static_cast<float>((Rnd() - 0.5) * 5.0), static_cast<float>(Rnd() * 0.5));
    g->vel = Vec2(0.5f, 0.0f);
    g->life = Rnd() < 0.05 ? 0.001f : 1.0f;  // one in twenty goes off in this step
  }
}

std::vector<Actor> AllRecords(GameState& gs) {
  std::vector<Actor> out;
  for (NamedList* l : {&gs.zombies, &gs.projectiles, &gs.effects}) {
    for (NamedNode* n = first(*l); n != endNode(*l); n = n->next) out.push_back(*ActorAt(n));
  }
  return out;
}

TEST_F(ZombieCrowdTest, SortedHeadCheckOfGrenadesMatchesThePlainOne) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    auto sorted = std::make_unique<GameState>();
    auto plain = std::make_unique<GameState>();
    Bombard(*sorted, 300, 1500, seed);
    Bombard(*plain, 300, 1500, seed);
    sorted->steps = plain->steps = 129;  // a second and a step in
    const std::uint64_t zombiesBefore = count(sorted->zombies);
    sorted->random = SeededRandom(50);
    BeginCrowd(*sorted);
    StepActors(*sorted, sorted->projectiles);
    EndCrowd(*sorted);
    const double nextSorted = Rnd(sorted->random);
    plain->random = SeededRandom(50);
    StepActors(*plain, plain->projectiles);
    const double nextPlain = Rnd(plain->random);
    EXPECT_EQ(nextSorted, nextPlain);
    const std::vector<Actor> a = AllRecords(*sorted), b = AllRecords(*plain);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Actor)), 0);
    EXPECT_GT(count(sorted->zombies), zombiesBefore) << "no replacement came mid-walk";
    int turned = 0;
    for (NamedNode* n = first(sorted->projectiles); n != endNode(sorted->projectiles); n = n->next)
      turned += ActorAt(n)->kind == KIND_GRENADE && ActorAt(n)->vel.x < 0.0f;
    EXPECT_GT(turned, 0) << "no grenade landed on a head";
  }
}

}  // namespace
}  // namespace world_test
