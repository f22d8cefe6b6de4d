// SPDX-License-Identifier: GPL-3.0-or-later
// The actor physics step and its collision with the line map.
#include "world/physics.h"

#include <algorithm>
#include <cmath>

#include "world/world_time.h"
#include "engine/random.h"
#include "world/actor.h"
#include "world/actor_rules.h"
#include "world/game_state.h"
#include "world/line_map.h"
#include "world/line_map_index.h"

namespace {

enum Contact { NO_CONTACT = 0, FLOOR_CONTACT = 1, CEILING_CONTACT = 2 };

// One probe's current and attempted point. Both collision loops build probes through this one
// function so their float arithmetic is the same to the last bit.
struct Probe {
  float curX, curY, nextX, nextY;
};

inline Probe MakeProbe(const Actor& a, const ActorStep& st, int k) {
  const float off = static_cast<float>(k) * PROBE_SPACING;
  return Probe{a.pos.x, a.pos.y + off, st.newPos.x, st.newPos.y + off};
}

// Floor and ceiling test of a horizontal segment for probe k (only the lowest and the highest
// probe, `top`, are ever asked).
inline Contact FloorOrCeiling(const LineSegment& s, const Probe& p, int k, int top) {
  const float m = p.nextY < p.curY ? FLOOR_MARGIN_FALLING : FLOOR_MARGIN;
  if (!(s.x0 - m <= p.curX && p.curX <= s.x1 + m)) return NO_CONTACT;
  if (k == top && p.nextY > p.curY && p.curY < s.y0 && p.nextY + VERTICAL_REACH > s.y0)
    return CEILING_CONTACT;
  if (k == 0 && p.nextY < p.curY && p.curY > s.y0 && p.nextY - VERTICAL_REACH < s.y0)
    return FLOOR_CONTACT;
  return NO_CONTACT;
}

// The horizontal half of the wall test: whether the move crosses x0 within reach. It reads
// only x values, which no probe offset touches, so it holds for every probe alike.
inline bool WallCrossed(const LineSegment& s, float curX, float nextX, float reach) {
  if (nextX > curX) return curX < s.x0 && nextX + reach > s.x0;
  if (nextX < curX) return curX > s.x0 && nextX - reach < s.x0;
  return false;
}

inline bool WallSpans(const LineSegment& s, float curY) {
  return s.y0 - WALL_MARGIN <= curY && curY <= s.y1 + WALL_MARGIN;
}

// Damps or stops the velocity after a hit; `attempted` is the move as it was before this
// hit's correction.
void Bounce(RandomState& random, const Actor& a, ActorStep& st, const LineSegment& s, const Vec2& attempted,
            bool levelHit, bool floorHit) {
  const bool missile = IsMissileKind(a.kind);
  const float cosA = Dot(Normalized(Vec2(s.x1 - s.x0, s.y1 - s.y0)), Normalized(attempted));
  const float f = missile ? 0.4f * std::fabs(cosA) + 0.6f : 0.8f * std::fabs(cosA) + 0.2f;
  if (a.bouncy) {
    st.newVel = st.newVel * f;
    if (missile && floorHit) {
      // Missiles skid off at a random fraction of their speed, keeping their direction.
      const double r = Rnd(random);
      st.newVel.x = static_cast<float>(r * Sign(st.newVel.x) * Length(st.newVel));
    }
  } else if (levelHit) {
    st.newVel.y = 0.0f;
  } else {
    st.newVel.x = 0.0f;
  }
}

struct Collision {
  GameState& gs;
  Actor& a;
  ActorStep& st;
  const int top;      // index of the highest probe: 10 for bodies, 0 for point kinds
  const float reach;  // horizontal reach of the wall test
  const bool isPlayer;
  bool levelDone = false;  // a floor or ceiling was hit
  bool wallDone = false;

  Collision(GameState& g, Actor& actor, ActorStep& step)
      : gs(g), a(actor), st(step), top(IsPointKind(actor.kind) ? 0 : BODY_PROBES - 1),
        reach(IsMissileKind(actor.kind) ? MISSILE_HORIZONTAL_REACH : HORIZONTAL_REACH),
        isPlayer(&actor == &g.player) {}

  void HitLevel(const LineSegment& s, Contact c) {
    const bool floor = c == FLOOR_CONTACT;
    if (floor && !a.bouncy)
      st.newVel.x = static_cast<float>(st.newVel.x - st.dt * st.newVel.x * GROUND_FRICTION);
    const Vec2 attempted(st.newPos.x - a.pos.x, st.newPos.y - a.pos.y);
    st.newPos.y = a.pos.y;
    st.newVel.y = -st.newVel.y;
    st.hit = 1;
    levelDone = true;
    if (c == CEILING_CONTACT && isPlayer && top > 0) gs.headBumped = 1;
    Bounce(gs.random, a, st, s, attempted, true, floor);
  }

  void HitWall(const LineSegment& s) {
    const Vec2 attempted(st.newPos.x - a.pos.x, st.newPos.y - a.pos.y);
    st.newPos.x = a.pos.x;
    st.newVel.x = -st.newVel.x;
    st.hit = 1;
    wallDone = true;
    Bounce(gs.random, a, st, s, attempted, false, false);
  }

  // Probe k against segment s, exactly as the plain loop states it.
  void TestProbe(const LineSegment& s, int k) {
    const Probe p = MakeProbe(a, st, k);
    if (!levelDone && IsHorizontal(s) && (k == 0 || k == top)) {
      const Contact c = FloorOrCeiling(s, p, k, top);
      if (c != NO_CONTACT) HitLevel(s, c);
    }
    if (!wallDone && IsVertical(s) && WallSpans(s, p.curY) &&
        WallCrossed(s, p.curX, p.nextX, reach)) {
      HitWall(s);
    }
  }
};

}  // namespace

void CollideLineMapPlain(GameState& gs, Actor& actor, ActorStep& step) {
  Collision c(gs, actor, step);
  for (std::int32_t i = 0; i < gs.segmentCount; ++i) {
    const LineSegment& s = gs.segments[i];
    for (int k = 0; k <= c.top; ++k) c.TestProbe(s, k);
  }
}

// The same tests in the same order, without the ones that cannot hit. Only the segments whose
// x range comes near the move are visited (line_map_index.h), and of those only the ones whose
// y range comes near it; a horizontal segment is asked at its lowest and highest probe only,
// and a vertical one only when the move crosses it (an x test that no probe changes) and then
// only until one probe spans it. The slack of these pre-tests is far above single-precision
// rounding within LINE_MAP_INDEX_RANGE; beyond it the whole array is walked.
void CollideLineMap(GameState& gs, Actor& actor, ActorStep& step) {
  Collision c(gs, actor, step);
  const float px = actor.pos.x, py = actor.pos.y, nx = step.newPos.x, ny = step.newPos.y;
  const float slack = 0.1f;  // above every reach and margin in x
  const float yLow = std::min(py, ny) - 0.03f;
  const float yHigh = std::max(py, ny) + (BODY_PROBES - 1) * PROBE_SPACING + 0.05f;
  const bool nearby = std::fabs(py) <= LINE_MAP_INDEX_RANGE &&
                      std::fabs(ny) <= LINE_MAP_INDEX_RANGE &&
                      IndexedSegments(gs, std::min(px, nx) - slack, std::max(px, nx) + slack,
                                      yLow, yHigh, gs.lineMapIndex.candidates);

  auto visit = [&](const LineSegment& s) {
    const bool horizontal = IsHorizontal(s), vertical = IsVertical(s);
    if (horizontal && vertical) {  // degenerate (infinite end points): no shortcut
      for (int k = 0; k <= c.top; ++k) c.TestProbe(s, k);
    } else if (horizontal) {
      if (c.levelDone) return;
      Contact hit = FloorOrCeiling(s, MakeProbe(actor, step, 0), 0, c.top);
      if (hit == NO_CONTACT && c.top > 0)
        hit = FloorOrCeiling(s, MakeProbe(actor, step, c.top), c.top, c.top);
      if (hit != NO_CONTACT) c.HitLevel(s, hit);
    } else if (vertical) {
      if (c.wallDone || !WallCrossed(s, actor.pos.x, step.newPos.x, c.reach)) return;
      for (int k = 0; k <= c.top; ++k) {
        if (WallSpans(s, MakeProbe(actor, step, k).curY)) {
          c.HitWall(s);
          return;
        }
      }
    }
  };

  if (nearby) {
    // Only segments reaching into [yLow, yHigh] come back: the rest cannot touch a probe.
    for (std::int32_t i : gs.lineMapIndex.candidates) {
      if (c.levelDone && c.wallDone) break;
      visit(gs.segments[i]);
    }
    return;
  }
  for (std::int32_t i = 0; i < gs.segmentCount; ++i) {
    if (c.levelDone && c.wallDone) break;
    visit(gs.segments[i]);
  }
}

int StepActor(GameState& gs, Actor& a) { return StepActorWith(gs, a, CollideLineMap); }

int StepActorWith(GameState& gs, Actor& a, CollideFn collide) {
  // Zombies far from the player are frozen: no gravity, no motion, no removal.
  if (IsZombieKind(a.kind) && std::fabs(a.pos.x - gs.player.pos.x) > ZOMBIE_FREEZE_DISTANCE)
    return 0;

  a.accel.y += GRAVITY;
  if (IsEffectKind(a.kind)) a.accel.y = 0.0f;

  ActorStep st;
  st.dt = WORLD_STEP;
  const double dt = st.dt;
  st.newVel = Vec2(a.vel.x + a.accel.x * dt / 2.0, a.vel.y + a.accel.y * dt / 2.0);
  st.newVel = Vec2(st.newVel.x - dt * st.newVel.x / DRAG_DIVISOR,
                   st.newVel.y - dt * st.newVel.y / DRAG_DIVISOR);
  st.newPos = Vec2(a.pos.x + st.newVel.x * dt, a.pos.y + st.newVel.y * dt);

  const bool isPlayer = &a == &gs.player;
  if (isPlayer && gs.gameOver) {
    st.newPos.x = a.pos.x;
    if (st.newPos.y < GAME_OVER_FLOOR) st.newPos.y = GAME_OVER_FLOOR;
  }
  a.accel = Vec2();

  collide(gs, a, st);

  ContactRules(gs, a, st);
  a.wasColliding = st.hit;
  const int remove = KindRules(gs, a, st);

  a.vel = st.newVel;
  a.pos = st.newPos;
  if (isPlayer) {
    if (a.vel.y < 0.0f) gs.headBumped = 0;
    if (gs.controlLock && st.hit) gs.controlLock = 0;
  }
  return remove;
}
