// SPDX-License-Identifier: GPL-3.0-or-later
// The human-like test player: a glance at the screen, a late reaction, imprecise fingers.
#include "playbot/human_player.h"

#include <algorithm>
#include <cmath>

#include "data/named_list.h"
#include "engine/keys.h"
#include "world/actor.h"
#include "world/step_rules.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/world_time.h"

namespace {

constexpr int kSteps = ROUTE_STEPS_PER_SECOND;
// Half the view at the game's camera (40 degrees high, 2 units away, a 4:3 window).
constexpr float kViewHalfWidth = 0.97f;
constexpr float kViewHalfHeight = 0.73f;
constexpr int kTapSteps = 12;  // how long a quick press lasts: about a tenth of a second

double Uniform(HumanPlayer& hp, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(hp.rng);
}

// What the screen shows now: the camera looks at (x, y - lift).
Sight Glance(GameState& gs) {
  Sight s;
  const float cx = static_cast<float>(gs.camera.x);
  const float cy = static_cast<float>(gs.camera.y) - gs.camera.center / 100.0f;
  auto inView = [&](Vec2 p) {
    return std::fabs(p.x - cx) < kViewHalfWidth && std::fabs(p.y - cy) < kViewHalfHeight;
  };
  const double now = WorldTime(gs);
  forEach(gs.zombies, [&](void* d) {
    const Actor& z = *static_cast<Actor*>(d);
    if (z.life > 0 && now >= z.activeFrom && inView(z.pos)) s.zombies.push_back(z.pos);
  });
  forEach(gs.projectiles, [&](void* d) {
    const Actor& m = *static_cast<Actor*>(d);
    if (IsMissileKind(m.kind) && m.life > 0 && inView(m.pos)) s.missiles.push_back(m.pos);
  });
  if (count(gs.bosses) > 0) {
    const Actor& b = *ActorAt(first(gs.bosses));
    s.bossSeen = b.life > 0 && inView(b.pos);
    s.boss = b.pos;
  }
  return s;
}

// The player means to hold (or let go of) a key; the fingers do it 0 to 60 ms later, never
// before an earlier change of the same key.
void Want(HumanPlayer& hp, int key, bool down) {
  if (hp.wanted[key] == down) return;
  hp.wanted[key] = down;
  const auto jitter = static_cast<std::int64_t>(std::lround(Uniform(hp, 0.0, 2 * hp.skill.keyNoise) * kSteps));
  const std::int64_t at = std::max(hp.step + jitter, hp.lastChangeAt[key]);
  hp.lastChangeAt[key] = at;
  hp.pending.push_back(HumanPlayer::Pending{at, key, down});
}

void Hold(HumanPlayer& hp, int dir, bool up, bool fire) {
  Want(hp, KEY_LEFT, dir < 0);
  Want(hp, KEY_RIGHT, dir > 0);
  Want(hp, KEY_UP, up);
  Want(hp, KEY_SPACE, fire);
}

void PressDue(HumanPlayer& hp) {
  std::stable_sort(hp.pending.begin(), hp.pending.end(),
                   [](const HumanPlayer::Pending& a, const HumanPlayer::Pending& b) { return a.at < b.at; });
  size_t done = 0;
  while (done < hp.pending.size() && hp.pending[done].at <= hp.step) {
    SetKey(hp.keys, hp.pending[done].key, hp.pending[done].down);
    ++done;
  }
  hp.pending.erase(hp.pending.begin(), hp.pending.begin() + static_cast<std::ptrdiff_t>(done));
}

bool TargetAhead(const Sight& view, const Actor& p) {
  const float dir = p.facing ? 1.0f : -1.0f;
  for (const Vec2& z : view.zombies) {
    const float dx = (z.x - p.pos.x) * dir;
    if (dx > 0 && dx < 0.9f && std::fabs(z.y - p.pos.y) < 0.1f) return true;
  }
  for (const Vec2& m : view.missiles) {
    const float dx = (m.x - p.pos.x) * dir;
    if (dx > 0 && dx < 0.5f && m.y > p.pos.y + 0.02f && m.y < p.pos.y + 0.18f) return true;
  }
  return false;
}

int ZombieBehind(const Sight& view, const Actor& p) {
  const float dir = p.facing ? 1.0f : -1.0f;
  for (const Vec2& z : view.zombies) {
    const float dx = (z.x - p.pos.x) * dir;
    if (dx < 0 && dx > -0.4f && std::fabs(z.y - p.pos.y) < 0.1f) return -static_cast<int>(dir);
  }
  return 0;
}

// Walks to x: pushes while far, lets friction stop him near it. True once he stands there.
bool WalkTo(HumanPlayer& hp, const Actor& p, float x, bool fire) {
  const float dx = x - p.pos.x;
  int dir = 0;
  if (std::fabs(dx) > ROUTE_ARRIVE) dir = dx > 0 ? 1 : -1;
  if (std::fabs(dx) < 0.08f && std::fabs(p.vel.x) > 0.1f) dir = 0;  // coast in
  Hold(hp, dir, false, fire);
  return std::fabs(dx) <= ROUTE_ARRIVE && std::fabs(p.vel.x) < 0.02f && p.vel.y == 0;
}

void RunMove(HumanPlayer& hp, const Actor& p) {
  const RouteMove& m = hp.edge.move;
  const bool held = hp.move < m.runUp + m.holdFrames;
  const bool up = m.jump && hp.move >= m.runUp && hp.move < m.runUp + kTapSteps;
  Hold(hp, held ? m.dir : 0, up, false);
  ++hp.move;
  if (hp.move > m.runUp + kTapSteps && p.vel.y == 0 &&
      (!held || FloorUnder(hp.planner, p.pos) == hp.edge.to))
    hp.move = -1;  // landed: look again from here
  if (hp.move > 4 * kSteps) hp.move = -1;
}

void StartMove(HumanPlayer& hp, const Actor& p) {
  hp.move = 0;
  hp.walkingToMove = false;
  RunMove(hp, p);
}

// No headway for two seconds while he wants to go somewhere.
bool Stuck(HumanPlayer& hp, const Actor& p) {
  if (std::fabs(p.pos.x - hp.stuckAt.x) > 0.05f || std::fabs(p.pos.y - hp.stuckAt.y) > 0.05f) {
    hp.stuckAt = p.pos;
    hp.stuckSince = hp.step;
  }
  return hp.step - hp.stuckSince > 2 * kSteps;
}

// Pages the dialog the way a reader does: a tap once the page is read, again if it did not turn.
void ReadDialog(HumanPlayer& hp, GameState& gs) {
  if (gs.dialog.currentLine != hp.lastPage) {
    hp.lastPage = gs.dialog.currentLine;
    hp.pageAt = hp.step + std::lround(Uniform(hp, hp.skill.readMin, hp.skill.readMax) * kSteps);
  }
  const std::int64_t since = hp.step - hp.pageAt;
  Hold(hp, 0, false, since >= 0 && since % (kSteps / 2) < kTapSteps);
}

// Vexil: stand just left of him, facing him, and shoot while he is level with the hunter; his
// missiles fly outwards from 0.31 beside him, so close by they pass over. Never beyond the ends
// of the floor the hunter fights on.
void Fight(HumanPlayer& hp, const Actor& p, const Sight& view) {
  const Vec2 b = view.boss;
  float x = b.x - 0.15f;
  const int here = FloorUnder(hp.planner, p.pos);
  if (here >= 0) {
    const RoutePiece& s = hp.planner.pieces[here];
    x = std::fmax(s.x0 + 0.12f, std::fmin(s.x1 - 0.12f, x));
  }
  const float dx = x - p.pos.x;
  const bool level = std::fabs(b.y - p.pos.y) < 0.2f;
  if (std::fabs(dx) > 0.08f)
    Hold(hp, dx > 0 ? 1 : -1, false, level && p.facing == 1 && b.x > p.pos.x);
  else if (p.facing != 1)
    Hold(hp, 1, false, false);
  else
    Hold(hp, 0, false, level && b.x > p.pos.x);
}

void Decide(HumanPlayer& hp, GameState& gs, const Sight& view) {
  const Actor& p = gs.player;
  if (gs.dialog.active) {
    ReadDialog(hp, gs);
    return;
  }
  if (hp.move >= 0) {
    RunMove(hp, p);
    return;
  }
  const bool grounded = p.vel.y == 0 && !gs.controlLock;
  if (!grounded) {
    Hold(hp, 0, false, false);
    return;
  }
  const bool fire = TargetAhead(view, p);
  if (!fire) {
    const int turn = ZombieBehind(view, p);
    if (turn != 0) {
      Hold(hp, turn, false, false);
      return;
    }
  }
  if (gs.dialog.finished && gs.bossFightActive && count(gs.bosses) > 0 && view.bossSeen) {
    Fight(hp, p, view);
    return;
  }
  // The goal: the door, or on the last map the altar where the dialog starts and Vexil waits.
  Vec2 goal = gs.mapJump.pos;
  if (gs.mapJump.fileName.empty()) {
    if (gs.dialog.lineCount <= 0) return;
    goal = Vec2(gs.dialog.pos.x, gs.dialog.pos.y + 0.005f);
  }
  const int here = FloorUnder(hp.planner, p.pos);
  const int target = FloorUnder(hp.planner, goal);
  if (Stuck(hp, p) || here < 0 || target < 0) {  // hop towards the goal, then the other way
    hp.hops += 1;
    const int toward = goal.x > p.pos.x ? 1 : -1;
    hp.edge = RouteEdge{here, p.pos.x, RouteMove{hp.hops % 2 ? toward : -toward, 0, true, 40}, -1};
    hp.stuckSince = hp.step;
    hp.stuckAt = p.pos;
    StartMove(hp, p);
    return;
  }
  if (here == target) {
    // At the door he jumps once it shows that he stands within reach.
    if (!gs.mapJump.fileName.empty() && MapJumpInReach(gs) && std::fabs(p.vel.x) < 0.02f) {
      Hold(hp, 0, true, false);
      return;
    }
    if (!hp.walkingToMove || hp.edge.to != -2) {
      hp.edge = RouteEdge{here, goal.x, RouteMove{}, -2};
      hp.takeOffX = goal.x + static_cast<float>(Uniform(hp, -hp.skill.takeOffError, hp.skill.takeOffError));
      hp.walkingToMove = true;
    }
    WalkTo(hp, p, hp.takeOffX, fire);
    if (std::fabs(hp.takeOffX - p.pos.x) <= ROUTE_ARRIVE && std::fabs(p.vel.x) < 0.02f &&
        !MapJumpInReach(gs))
      hp.walkingToMove = false;  // not there after all: judge the spot again
    return;
  }
  RouteEdge e;
  if (!FirstMove(hp.planner, here, target, p.pos.x, e)) {
    Hold(hp, goal.x > p.pos.x ? 1 : -1, false, fire);
    return;
  }
  if (!hp.walkingToMove || e.from != hp.edge.from || e.to != hp.edge.to || e.x != hp.edge.x) {
    hp.edge = e;
    hp.takeOffX = e.x + static_cast<float>(Uniform(hp, -hp.skill.takeOffError, hp.skill.takeOffError));
    hp.walkingToMove = true;
  }
  if (WalkTo(hp, p, hp.takeOffX, fire)) StartMove(hp, p);
}

}  // namespace

void StartPlayer(HumanPlayer& hp, std::uint32_t seed) {
  const HumanSkill skill = hp.skill;
  hp = HumanPlayer();
  hp.skill = skill;
  hp.rng.seed(seed * 2654435761u + 12345u);
}

void MapLoaded(HumanPlayer& hp, const std::string& map) {
  BuildRoutes(hp.planner, map);
  hp.move = -1;
  hp.walkingToMove = false;
  hp.seen.clear();
  hp.lastPage = -1;
}

void DecideKeys(HumanPlayer& hp, GameState& gs) {
  ++hp.step;
  hp.seen.push_back(Glance(gs));
  while (hp.seen.size() > static_cast<size_t>(kSteps)) hp.seen.pop_front();
  if (--hp.lagFor <= 0) {
    // The fingers add 30 ms on average (Want), so the eyes take the rest of the reaction.
    const double react = Uniform(hp, hp.skill.reactMin, hp.skill.reactMax) - hp.skill.keyNoise;
    hp.lag = static_cast<int>(std::lround(react * kSteps));
    hp.lagFor = kSteps / 4;
  }
  const size_t newest = hp.seen.size() - 1;
  const Sight& view = hp.seen[newest - std::min(newest, static_cast<size_t>(hp.lag))];
  Decide(hp, gs, view);
  PressDue(hp);
}
