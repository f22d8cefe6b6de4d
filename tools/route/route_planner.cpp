// SPDX-License-Identifier: GPL-3.0-or-later
// The route planner's floors and moves, tried with the game's own physics on a scratch level.
#include "route/route_planner.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "data/named_list.h"
#include "world/actor.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/level_loader.h"
#include "world/physics.h"
#include "world/player.h"
#include "world/world_step.h"

namespace {

const RouteMove kMoves[] = {
    {-1, 0, true, 2000}, {1, 0, true, 2000}, {-1, 24, true, 2000}, {1, 24, true, 2000},
    {-1, 0, true, 20},   {1, 0, true, 20},   {-1, 0, false, 2000}, {1, 0, false, 2000},
};

// One step of the scratch level's own time: its world moves on by a step, nothing else does.
void Tick(GameState& gs) { gs.steps += 1; }

// Where moves start: near the floor's ends (not so near that a hunter who stops a little late
// walks off) and every 0.15 in between.
std::vector<float> Spots(const RoutePiece& s) {
  std::vector<float> xs;
  for (float d : {0.05f, 0.1f, 0.15f}) {
    if (s.x0 + d <= s.x1 - 0.05f) xs.push_back(s.x0 + d);
    if (s.x1 - d >= s.x0 + 0.05f) xs.push_back(s.x1 - d);
  }
  if (xs.empty()) xs.push_back((s.x0 + s.x1) / 2);
  for (float x = s.x0 + 0.2f; x < s.x1 - 0.15f; x += 0.15f) xs.push_back(x);
  return xs;
}

// The player update's walking and jumping, on the scratch level; the floor it ends on.
int Play(RoutePlanner& rp, int from, float x, const RouteMove& m) {
  GameState& gs = *rp.sim;
  Actor& p = gs.player;
  p.pos = Vec2(x, rp.pieces[from].y + 0.05f);
  p.vel = Vec2(0, 0);
  p.accel = Vec2(0, 0);
  gs.headBumped = 0;
  gs.controlLock = 0;
  for (int frame = 0; frame < ROUTE_STEPS_PER_SECOND / 2; ++frame) {
    Tick(gs);
    StepActor(gs, p);
  }
  if (FloorUnder(rp, p.pos) != from) return -1;
  double jumpedAt = -100.0;
  bool airborne = false;
  const float deadly = gs.pitIsDeadly ? -0.5f : -1.0f;
  for (int frame = 0; frame < 4 * ROUTE_STEPS_PER_SECOND; ++frame) {
    Tick(gs);
    const double now = WorldTime(gs);
    const bool held = frame < m.runUp + m.holdFrames;
    if (m.jump && frame == m.runUp && p.vel.y == 0 && !gs.headBumped) {
      p.vel.y = JUMP_VELOCITY;
      jumpedAt = now;
    }
    if (held) {
      const bool air = now >= jumpedAt + AIR_CONTROL_AFTER && (p.vel.y != 0 || gs.headBumped);
      if (air) {
        if (p.vel.x * m.dir < 0) p.vel.x *= AIR_REVERSAL;
      } else {
        p.vel.x = std::fmax(-WALK_LIMIT, std::fmin(WALK_LIMIT, p.vel.x + m.dir * WALK_ACCEL));
      }
    }
    StepActor(gs, p);
    if (p.pos.y < deadly) return -1;
    if (p.vel.y != 0) airborne = true;
    if (airborne && p.vel.y == 0 && frame > m.runUp + 4) {
      const int under = FloorUnder(rp, p.pos);
      if (under >= 0 && (under != from || !held)) return under;
    }
  }
  return -1;
}

}  // namespace

void BuildRoutes(RoutePlanner& rp, const std::string& map) {
  rp.sim = std::make_shared<GameState>();
  GameState& sim = *rp.sim;
  LoadLevel(sim, map);
  clear(sim.zombies);
  clear(sim.bosses);
  rp.pieces.clear();
  rp.edges.clear();
  // A floor is cut where a wall stands on it higher than a walking hunter's probes clear: each
  // piece is a stretch he can walk along.
  for (int32_t i = 0; i < sim.segmentCount; ++i) {
    const LineSegment& f = sim.segments[i];
    if (f.y0 != f.y1) continue;
    std::vector<float> cuts = {f.x0};
    for (int32_t j = 0; j < sim.segmentCount; ++j) {
      const LineSegment& w = sim.segments[j];
      if (w.x0 == w.x1 && w.x0 > f.x0 && w.x0 < f.x1 && w.y1 > f.y0 + 0.001f && w.y0 < f.y0 + 0.205f)
        cuts.push_back(w.x0);
    }
    cuts.push_back(f.x1);
    std::sort(cuts.begin(), cuts.end());
    for (size_t k = 0; k + 1 < cuts.size(); ++k)
      if (cuts[k + 1] > cuts[k]) rp.pieces.push_back(RoutePiece{cuts[k], cuts[k + 1], f.y0});
  }
  for (int from = 0; from < static_cast<int>(rp.pieces.size()); ++from) {
    const RoutePiece s = rp.pieces[from];
    if (FloorUnder(rp, Vec2((s.x0 + s.x1) / 2, s.y + 0.005f)) != from) continue;  // a ceiling
    for (float x : Spots(s))
      for (const RouteMove& m : kMoves) {
        // The hunter stops within ROUTE_ARRIVE of a move's start: the move must work from
        // anywhere in that reach, or a tight pit takes him.
        const int to = Play(rp, from, x, m);
        if (to < 0 || to == from) continue;
        if (Play(rp, from, x - ROUTE_ARRIVE, m) == to && Play(rp, from, x + ROUTE_ARRIVE, m) == to)
          rp.edges.push_back(RouteEdge{from, x, m, to});
      }
  }
}

// A falling body is caught up to 0.0735 beyond a floor's end, so a hunter may stand that far out.
int FloorUnder(const RoutePlanner& rp, Vec2 p) {
  int best = -1;
  float gap = 0.04f;
  for (int i = 0; i < static_cast<int>(rp.pieces.size()); ++i) {
    const RoutePiece& s = rp.pieces[i];
    if (p.x < s.x0 - 0.074f || p.x > s.x1 + 0.074f || p.y < s.y - 0.001f) continue;
    if (p.y - s.y < gap) {
      gap = p.y - s.y;
      best = i;
    }
  }
  return best;
}

bool FirstMove(const RoutePlanner& rp, int from, int goal, float x, RouteEdge& out) {
  if (from < 0 || goal < 0) return false;
  std::vector<int> dist(rp.pieces.size(), -1);
  std::queue<int> todo;
  dist[goal] = 0;
  todo.push(goal);
  while (!todo.empty()) {  // backwards from the goal
    const int at = todo.front();
    todo.pop();
    for (const RouteEdge& e : rp.edges)
      if (e.to == at && dist[e.from] < 0) {
        dist[e.from] = dist[at] + 1;
        todo.push(e.from);
      }
  }
  if (dist[from] <= 0) return false;
  bool found = false;
  for (const RouteEdge& e : rp.edges) {
    if (e.from != from || dist[e.to] != dist[from] - 1) continue;
    if (!found || std::fabs(e.x - x) < std::fabs(out.x - x)) out = e;
    found = true;
  }
  return found;
}

float FloorY(const RoutePlanner& rp, int piece) { return piece < 0 ? 0.0f : rp.pieces[piece].y; }
