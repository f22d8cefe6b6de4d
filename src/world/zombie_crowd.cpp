// SPDX-License-Identifier: GPL-3.0-or-later
// The zombies sorted by x for one walk, and the crowding and grenade checks answered from them.
#include "world/zombie_crowd.h"

#include <algorithm>
#include <cmath>

#include "world/entities.h"
#include "world/game_state.h"

namespace {

void Sort(ZombieCrowd& c, NamedList& zombies) {
  c.sorted = true;
  c.byX.clear();
  c.actors.clear();
  for (NamedNode* n = first(zombies); n != endNode(zombies); n = n->next) {
    Actor* a = ActorAt(n);
    const std::uint32_t order = static_cast<std::uint32_t>(c.actors.size());
    c.actors.push_back(a);
    // A zombie at an infinite or undefined x is never within reach of another.
    if (std::isfinite(a->pos.x)) c.byX.push_back(CrowdEntry{a->pos.x, a->pos.y, order});
  }
  std::sort(c.byX.begin(), c.byX.end(),
            [](const CrowdEntry& a, const CrowdEntry& b) { return a.x < b.x; });
  c.gone.assign(c.actors.size(), 0);
  c.byActor.resize(c.actors.size());
  for (std::uint32_t i = 0; i < c.byActor.size(); ++i) c.byActor[i] = i;
  std::sort(c.byActor.begin(), c.byActor.end(), [&c](std::uint32_t a, std::uint32_t b) {
    return std::less<const Actor*>()(c.actors[a], c.actors[b]);
  });
  c.sortedCount = static_cast<std::uint32_t>(c.actors.size());
  c.listed = count(zombies);
}

// Zombies added during the walk (replacements for a fallen one) join at the end of the list;
// they are taken in list order after the sorted ones and checked one by one.
void TakeNewcomers(ZombieCrowd& c, NamedList& zombies) {
  const std::uint64_t now = count(zombies);
  if (now <= c.listed) return;
  NamedNode* n = last(zombies);
  for (std::uint64_t k = 1; k < now - c.listed; ++k) n = n->prev;
  for (; n != endNode(zombies); n = n->next) {
    c.actors.push_back(ActorAt(n));
    c.gone.push_back(0);
  }
  c.listed = now;
}

// The sorted zombies within `reach` of x on either side (the run the distance keeps below it),
// each handed to `fn` with its order.
template <class Fn>
void AroundX(const ZombieCrowd& c, float x, float reach, Fn&& fn) {
  auto at = std::lower_bound(c.byX.begin(), c.byX.end(), x,
                             [](const CrowdEntry& e, float v) { return e.x < v; });
  for (auto it = at; it != c.byX.end() && std::fabs(it->x - x) < reach; ++it) fn(*it);
  while (at != c.byX.begin()) {
    --at;
    if (!(std::fabs(at->x - x) < reach)) break;
    fn(*at);
  }
}

}  // namespace

void BeginCrowd(GameState& gs) {
  gs.crowd.live = true;
  gs.crowd.sorted = false;
}

void EndCrowd(GameState& gs) {
  gs.crowd.live = false;
  gs.crowd.sorted = false;
}

void AfterThink(GameState& gs, const Actor& z, bool removed) {
  ZombieCrowd& c = gs.crowd;
  if (!c.live || !c.sorted) return;
  TakeNewcomers(c, gs.zombies);
  if (!removed) return;
  auto at = std::lower_bound(c.byActor.begin(), c.byActor.end(), &z,
                             [&c](std::uint32_t order, const Actor* a) {
                               return std::less<const Actor*>()(c.actors[order], a);
                             });
  std::uint32_t order = 0;
  // An address can come back for a newcomer once a sorted zombie has been freed.
  if (at != c.byActor.end() && c.actors[*at] == &z && !c.gone[*at]) {
    order = *at;
  } else {
    order = c.sortedCount;
    while (order < c.actors.size() && (c.actors[order] != &z || c.gone[order])) ++order;
    if (order == c.actors.size()) return;
  }
  c.gone[order] = 1;
  --c.listed;
}

Actor* ZombieUnder(GameState& gs, const Vec2& g) {
  ZombieCrowd& c = gs.crowd;
  if (!c.sorted) Sort(c, gs.zombies);
  TakeNewcomers(c, gs.zombies);
  std::uint32_t best = c.sortedCount;
  if (std::isfinite(g.x)) {
    AroundX(c, g.x, 0.04f, [&](const CrowdEntry& e) {
      if (e.order < best && !c.gone[e.order] && HeadBelow(*c.actors[e.order], g)) best = e.order;
    });
  }
  if (best < c.sortedCount) return c.actors[best];
  for (std::uint32_t order = c.sortedCount; order < c.actors.size(); ++order) {
    if (!c.gone[order] && HeadBelow(*c.actors[order], g)) return c.actors[order];
  }
  return nullptr;
}

bool FirstCrowder(GameState& gs, const Actor& z, float& dx) {
  ZombieCrowd& c = gs.crowd;
  if (!c.sorted) Sort(c, gs.zombies);
  TakeNewcomers(c, gs.zombies);
  // With no walking direction, or from an undefined x, nobody is ahead.
  const float direction = Sign(z.vel.x);
  if (direction == 0.0f || !std::isfinite(z.pos.x)) return false;

  // The distance grows steadily away from z (rounding keeps it monotonic), so the zombies in
  // reach on z's side form one run of the sorted array; the first in list order among them wins.
  const float zx = z.pos.x;
  std::uint32_t best = c.sortedCount;
  float bestDx = 0.0f;
  float d = 0.0f;
  auto consider = [&](const CrowdEntry& e) {
    if (e.order < best && !c.gone[e.order] && CrowdsAhead(z, e.x, e.y, d)) {
      best = e.order;
      bestDx = d;
    }
  };
  if (direction > 0.0f) {
    auto it = std::upper_bound(c.byX.begin(), c.byX.end(), zx,
                               [](float x, const CrowdEntry& e) { return x < e.x; });
    for (; it != c.byX.end() && std::fabs(zx - it->x) < 0.1f; ++it) consider(*it);
  } else {
    auto it = std::lower_bound(c.byX.begin(), c.byX.end(), zx,
                               [](const CrowdEntry& e, float x) { return e.x < x; });
    while (it != c.byX.begin()) {
      --it;
      if (!(std::fabs(zx - it->x) < 0.1f)) break;
      consider(*it);
    }
  }
  if (best < c.sortedCount) {
    dx = bestDx;
    return true;
  }
  for (std::uint32_t order = c.sortedCount; order < c.actors.size(); ++order) {
    const Actor& w = *c.actors[order];
    if (!c.gone[order] && CrowdsAhead(z, w.pos.x, w.pos.y, dx)) return true;
  }
  return false;
}
