// Can a careful hunter get through each shipped map? The game's own physics step moves a hunter
// that walks and jumps the way the controls allow, from every floor of the map, and the floors
// it lands on make a graph: the goal must be reachable from the start, every power-up from the
// start, and the goal again from every floor the hunter can get to (no pit without a way out).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "data/eff_class.h"
#include "engine/clock.h"
#include "engine/mesh.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/level_loader.h"
#include "world/physics.h"

namespace {

namespace fs = std::filesystem;

double g_now = 0.0;
double FakeTimer() { return g_now; }

// A power of two, so clock times stay exact; about the game's frame rate.
constexpr double kStep = 1.0 / 64.0;

// The hunter's controls (walking, jumping, air control), as the player update applies them.
constexpr float kWalkAccel = 0.226f;
constexpr float kWalkLimit = 0.452f;
constexpr float kJumpVelocity = 0.7633f;
constexpr double kAirControlAfter = 0.26;

struct Move {
  int dir;         // -1 left, +1 right
  int runUp;       // frames of walking before the jump
  bool jump;       // false: walk off the edge
  int holdFrames;  // frames the arrow stays held after the start (large: all the way)
};

const Move kMoves[] = {
    {-1, 0, true, 1000}, {1, 0, true, 1000}, {-1, 12, true, 1000}, {1, 12, true, 1000},
    {-1, 0, true, 10},   {1, 0, true, 10},   {-1, 0, false, 1000}, {1, 0, false, 1000},
};

class RouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = fs::current_path();
    fs::current_path(GM_SOURCE_DIR);
    g_now = 100.0;
    SetSystemTimer(&FakeTimer);
    SeedRandom(3);
    CreateMeshTable();
  }
  void TearDown() override {
    gs_.reset();
    CreateMeshTable();
    SetSystemTimer(nullptr);
    fs::current_path(saved_);
  }

  void Advance(double dt) {
    g_now += dt;
    NextFrame();
    Update(gs_->clock);
  }

  void Load(const std::string& map) {
    gs_ = std::make_unique<GameState>();
    Advance(1.0);  // the clock gives steps once it has run for half a second
    Advance(kStep);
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
    float gap = 0.03f;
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
    p.pos = Vec2(x, s.y0 + 0.005f);
    p.vel = Vec2(0, 0);
    p.accel = Vec2(0, 0);
    gs_->headBumped = 0;
    gs_->controlLock = 0;
    double jumpedAt = -100.0;
    bool airborne = false;
    const float deadly = gs_->pitIsDeadly ? -0.5f : -1.0f;
    for (int frame = 0; frame < 4 * 64; ++frame) {
      Advance(kStep);
      const double now = Time(gs_->clock);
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

  // Every floor reachable in one move from each floor.
  std::vector<std::set<int>> Moves() {
    std::vector<std::set<int>> next(gs_->segmentCount);
    for (int from : floors_) {
      const LineSegment& s = gs_->segments[from];
      if (FloorUnder(Vec2((s.x0 + s.x1) / 2, s.y0 + 0.005f)) != from) continue;  // a ceiling
      for (float x = s.x0 + 0.02f; x <= s.x1 - 0.02f + 1e-4f; x += 0.05f)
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

  std::unique_ptr<GameState> gs_;
  std::vector<int> floors_;
  fs::path saved_;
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
    // The goal: the map jump, or on the last map the Reverend, whose dialog starts the fight.
    Vec2 goalPos = gs_->mapJump.pos;
    if (gs_->mapJump.fileName.empty()) {
      ASSERT_GT(count(gs_->npcs), 0u);
      goalPos = ActorAt(first(gs_->npcs))->pos;
      goalPos.y += 0.005f;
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

}  // namespace
