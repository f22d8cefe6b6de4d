// SPDX-License-Identifier: GPL-3.0-or-later
// Playability of the shipped maps, judged with the game's own physics step: routes from start to
// goal, ledges that can be walked off, and walls that hold thrown grenades.
//
// The route search moves a hunter that walks and jumps the way the controls allow from every
// floor of a map; the floors it lands on make a graph. The goal must be reachable from the start,
// every power-up from the start, and the goal again from every floor the hunter can get to (no
// pit without a way out).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "data/eff_class.h"
#include "engine/mesh.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/level_loader.h"
#include "world/physics.h"

#include "fake_timer.h"
#include "shipped_maps_fixture.h"

namespace {

// The world's step: every move below counts in steps of it.
constexpr double kStep = WORLD_STEP;

// The hunter's controls (walking, jumping, air control), as the player update applies them.
constexpr float kWalkAccel = 0.226f;
constexpr float kWalkLimit = 0.452f;
constexpr float kJumpVelocity = 0.7633f;
constexpr double kAirControlAfter = 0.26;

struct Move {
  int dir;         // -1 left, +1 right
  int runUp;       // steps of walking before the jump
  bool jump;       // false: walk off the edge
  int holdFrames;  // steps the arrow stays held after the start (large: all the way)
};

const Move kMoves[] = {
    {-1, 0, true, 2000}, {1, 0, true, 2000}, {-1, 24, true, 2000}, {1, 24, true, 2000},
    {-1, 0, true, 20},   {1, 0, true, 20},   {-1, 0, false, 2000}, {1, 0, false, 2000},
};

class RouteTest : public gm_test::ShippedMapsTest {
 protected:
  void SetUp() override { SetUpShippedMaps(3); }

  void Load(const std::string& map) {
    MakeWorld();
    LoadLevel(*gs_, map);
    clear(gs_->zombies);  // the geometry alone decides the routes
    clear(gs_->bosses);
    for (int32_t i = 0; i < gs_->segmentCount; ++i) {
      const LineSegment& s = gs_->segments[i];
      if (s.y0 == s.y1) floors_.push_back(i);
    }
  }

  // The floor the point stands on (within a hair), or -1.
  int FloorUnder(Vec2 p) const {
    int best = -1;
    float gap = 0.04f;
    for (int i : floors_) {
      const LineSegment& s = gs_->segments[i];
      if (p.x < s.x0 - 0.005f || p.x > s.x1 + 0.005f || p.y < s.y0 - 0.001f) continue;
      if (p.y - s.y0 < gap) {
        gap = p.y - s.y0;
        best = i;
      }
    }
    return best;
  }

  // Plays one move from a standing start at x on floor `from`; the floor it ends on, or -1.
  int Play(int from, float x, const Move& m) {
    Actor& p = gs_->player;
    const LineSegment& s = gs_->segments[from];
    // Dropped a little above the floor, the hunter settles the way a landing leaves it.
    p.pos = Vec2(x, s.y0 + 0.05f);
    p.vel = Vec2(0, 0);
    p.accel = Vec2(0, 0);
    gs_->headBumped = 0;
    gs_->controlLock = 0;
    for (int frame = 0; frame < 64; ++frame) {
      Advance(kStep);
      StepActor(*gs_, p);
    }
    if (FloorUnder(p.pos) != from) return -1;
    double jumpedAt = -100.0;
    bool airborne = false;
    const float deadly = gs_->pitIsDeadly ? -0.5f : -1.0f;
    for (int frame = 0; frame < 4 * 128; ++frame) {
      Advance(kStep);
      const double now = WorldTime(*gs_);
      const bool held = frame < m.runUp + m.holdFrames;
      if (m.jump && frame == m.runUp && p.vel.y == 0 && !gs_->headBumped) {
        p.vel.y = kJumpVelocity;
        jumpedAt = now;
      }
      if (held) {
        const bool airControl = now >= jumpedAt + kAirControlAfter && (p.vel.y != 0 || gs_->headBumped);
        if (airControl) {
          if (p.vel.x * m.dir < 0) p.vel.x *= 0.8f;
        } else {
          p.vel.x = std::fmax(-kWalkLimit, std::fmin(kWalkLimit, p.vel.x + m.dir * kWalkAccel));
        }
      }
      StepActor(*gs_, p);
      if (p.pos.y < deadly) return -1;
      if (p.vel.y != 0) airborne = true;
      if (airborne && p.vel.y == 0 && !held) {
        const int under = FloorUnder(p.pos);
        if (under >= 0) return under;
      }
      if (airborne && p.vel.y == 0 && frame > m.runUp + 4) {
        const int under = FloorUnder(p.pos);
        if (under >= 0 && under != from) return under;
      }
    }
    return FloorUnder(p.pos);
  }

  // Where moves start on a floor: closely spaced near its ends, where jumps and drops begin,
  // and every 0.15 in between (for the planks and shelves overhead).
  static std::vector<float> StartSpots(const LineSegment& s) {
    std::vector<float> xs;
    for (float d : {0.02f, 0.07f, 0.12f}) {
      if (s.x0 + d <= s.x1 - 0.02f + 1e-4f) xs.push_back(s.x0 + d);
      if (s.x1 - d >= s.x0 + 0.02f - 1e-4f) xs.push_back(s.x1 - d);
    }
    for (float x = s.x0 + 0.2f; x < s.x1 - 0.15f; x += 0.15f) xs.push_back(x);
    return xs;
  }

  // Every floor reachable in one move from each floor.
  std::vector<std::set<int>> Moves() {
    std::vector<std::set<int>> next(gs_->segmentCount);
    for (int from : floors_) {
      const LineSegment& s = gs_->segments[from];
      if (FloorUnder(Vec2((s.x0 + s.x1) / 2, s.y0 + 0.005f)) != from) continue;  // a ceiling
      for (float x : StartSpots(s))
        for (const Move& m : kMoves) {
          const int to = Play(from, x, m);
          if (to >= 0 && to != from) next[from].insert(to);
        }
    }
    return next;
  }

  static std::set<int> Reach(const std::vector<std::set<int>>& next, int start) {
    std::set<int> seen = {start};
    std::queue<int> todo;
    todo.push(start);
    while (!todo.empty()) {
      const int at = todo.front();
      todo.pop();
      for (int to : next[at])
        if (seen.insert(to).second) todo.push(to);
    }
    return seen;
  }

  // The parity of the floors and ceilings straight above p; flips between rock and open.
  bool InRock(Vec2 p) const {
    bool odd = false;
    for (int i : floors_) {
      const LineSegment& s = gs_->segments[i];
      if (s.x0 <= p.x && p.x < s.x1 && s.y0 > p.y) odd = !odd;
    }
    return odd;
  }

  // A wall within 0.2 beyond x (in direction dir) that a hunter standing at height y meets.
  bool WallNear(float x, int dir, float y) const {
    for (int32_t i = 0; i < gs_->segmentCount; ++i) {
      const LineSegment& w = gs_->segments[i];
      if (w.x0 != w.x1 || w.y1 <= y + 0.005f || w.y0 >= y + 0.25f) continue;
      const float ahead = (w.x0 - x) * dir;
      if (ahead >= -0.001f && ahead <= 0.2f) return true;
    }
    return false;
  }

  std::vector<int> floors_;
};

std::vector<std::string> Maps() {
  std::vector<std::string> maps;
  std::string next = "data/maps/untitled.eff";
  while (!next.empty() && maps.size() < 16) {
    maps.push_back(next);
    eff_class doc;
    load(doc, next);
    next = getString(doc, "mapJump:filename");
  }
  return maps;
}

TEST_F(RouteTest, EveryMapLeadsFromItsStartToItsGoalWithoutTraps) {
  for (const std::string& map : Maps()) {
    SCOPED_TRACE(map);
    floors_.clear();
    Load(map);
    const int start = FloorUnder(gs_->player.pos);
    ASSERT_GE(start, 0);
    // The goal: the map jump, or on the last map the Reverend's dialog, which starts the fight.
    Vec2 goalPos = gs_->mapJump.pos;
    if (gs_->mapJump.fileName.empty()) {
      ASSERT_GT(gs_->dialog.lineCount, 0);
      goalPos = Vec2(gs_->dialog.pos.x, gs_->dialog.pos.y + 0.005f);
    }
    const int goal = FloorUnder(goalPos);
    ASSERT_GE(goal, 0);

    const std::vector<std::set<int>> next = Moves();
    const std::set<int> reached = Reach(next, start);
    EXPECT_EQ(reached.count(goal), 1u) << "the goal cannot be reached from the start";
    for (NamedNode* n = first(gs_->powerUps); n != endNode(gs_->powerUps); n = n->next) {
      const PowerUp* p = PowerUpAt(n);
      EXPECT_EQ(reached.count(FloorUnder(p->pos)), 1u)
          << "power-up of kind " << int(p->kind) << " at " << p->pos.x << "," << p->pos.y
          << " cannot be reached";
    }
    for (int at : reached) {
      const LineSegment& s = gs_->segments[at];
      EXPECT_EQ(Reach(next, at).count(goal), 1u)
          << "stuck on the floor from " << s.x0 << " to " << s.x1 << " at " << s.y0;
    }
  }
}

// Every ledge can be walked off where no wall rises above its end: a hunter who has landed on
// the ledge walks to the end and drops, instead of being held by the wall below the edge.
TEST_F(RouteTest, EveryLedgeCanBeWalkedOff) {
  for (const std::string& map : Maps()) {
    SCOPED_TRACE(map);
    floors_.clear();
    Load(map);
    const bool openParity = InRock(gs_->player.pos);
    Actor& p = gs_->player;
    int ledges = 0;
    for (int from : floors_) {
      const LineSegment s = gs_->segments[from];
      for (int dir : {-1, 1}) {
        const float end = dir < 0 ? s.x0 : s.x1;
        if (InRock(Vec2(end - dir * 0.05f, s.y0 + 0.01f)) != openParity) continue;  // a ceiling
        if (WallNear(end, dir, s.y0)) continue;  // not a ledge: a wall goes up at or near the end
        ++ledges;
        // Drop the hunter onto the ledge, let it settle, then walk to the edge and beyond.
        p.pos = Vec2(end - dir * std::fmin(0.15f, (s.x1 - s.x0) / 2), s.y0 + 0.05f);
        p.vel = Vec2(0, 0);
        p.accel = Vec2(0, 0);
        gs_->headBumped = 0;
        gs_->controlLock = 0;
        for (int frame = 0; frame < 64; ++frame) {
          Advance(kStep);
          StepActor(*gs_, p);
        }
        bool left = false;
        for (int frame = 0; frame < 256 && !left; ++frame) {
          Advance(kStep);
          p.vel.x = std::fmax(-kWalkLimit, std::fmin(kWalkLimit, p.vel.x + dir * kWalkAccel));
          StepActor(*gs_, p);
          left = p.pos.y < s.y0 - 0.02f || (p.pos.x - end) * dir > 0.1f;
        }
        EXPECT_TRUE(left) << "held at the edge " << end << " of the floor at " << s.y0;
      }
    }
    EXPECT_GT(ledges, 0);
  }
}

// Grenades touch the line map with one probe at their centre, so a wall that stopped short of
// its floor would let a rolling grenade through. Throw the hunter's three throws both ways from
// every floor, and roll one along it, and follow each grenade until just before its fuse ends:
// it must stay in the open. A point is in the rock when the floors and ceilings above it are
// odd in number where the hunter's start sees an even number, or the other way round.
TEST_F(RouteTest, GrenadesNeverPassThroughAWall) {
  // The three throws (straight, aimed up, aimed down), then a grenade rolling along the floor.
  struct Throw {
    float angle, speed, lift;
  };
  const Throw throws[] = {{0.2164f, 1.53f, 0.08f}, {0.3f, 1.53f, 0.08f}, {-0.752f, 1.53f, 0.08f},
                          {0.0f, 0.6f, 0.005f}};
  for (const std::string& map : Maps()) {
    SCOPED_TRACE(map);
    floors_.clear();
    Load(map);
    const bool openParity = InRock(gs_->player.pos);
    gs_->player.pos = Vec2(-100, -100);  // out of the grenades' way
    float lowest = 0.0f;  // below the map's last line a grenade only falls
    for (int32_t i = 0; i < gs_->segmentCount; ++i) lowest = std::fmin(lowest, gs_->segments[i].y0);
    int thrown = 0;
    for (int from : floors_) {
      const LineSegment s = gs_->segments[from];
      for (float x = s.x0 + 0.06f; x <= s.x1 - 0.06f + 1e-4f; x += 0.1f)
        for (int dir : {-1, 1})
          for (const Throw& th : throws) {
            if (InRock(Vec2(x, s.y0 + 0.005f)) != openParity) continue;  // a ceiling, not a floor
            Actor g;
            g.kind = KIND_GRENADE;
            g.bouncy = 1;
            g.life = 1.0f;
            g.pos = Vec2(x + dir * 0.054f, s.y0 + th.lift);
            g.vel = Vec2(std::cos(th.angle) * th.speed * dir, std::sin(th.angle) * th.speed);
            ++thrown;
            bool reported = false;
            for (int frame = 0; frame < 240 && g.pos.y > lowest && !reported; ++frame) {
              Advance(kStep);
              StepActor(*gs_, g);
              if (InRock(g.pos) != openParity) {
                ADD_FAILURE() << "a grenade thrown from " << x << "," << s.y0 << " went into the rock at "
                              << g.pos.x << "," << g.pos.y;
                reported = true;
              }
            }
          }
    }
    EXPECT_GT(thrown, 0);
  }
}

}  // namespace
