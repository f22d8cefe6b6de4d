// SPDX-License-Identifier: GPL-3.0-or-later
// The zombies sorted by x for one walk that moves none of them, so the checks that look for a
// zombie near a point (crowding while they think, a grenade landing on a head while the
// projectiles move) visit only the neighbours instead of every zombie.
//
// Interface:
//   ZombieCrowd             a cache kept in GameState, live only inside such a walk: the zombies'
//                           thinking (ThinkZombies, zombie.h) and the projectiles' step
//                           (UpdateWorld).
//   BeginCrowd(gs) / EndCrowd(gs)   open and close a walk; the sort itself waits for the first
//                           crowding check, so a walk with no zombie awake sorts nothing.
//   CrowdLive(gs)           true inside a walk: the crowding check asks FirstCrowder.
//   CrowdsAhead(z, wx, wy, dx)   the crowding rule for one other zombie at (wx, wy): at the same
//                           height, ahead in z's walking direction, more than 0.02 and less than
//                           0.1 away; `dx` gets the distance. The plain check and the sorted one
//                           both ask this, so they agree to the bit.
//   FirstCrowder(gs, z, dx) whether some zombie crowds `z`; `dx` gets the distance of the first
//                           such in list order, the one the rule goes by.
//   HeadBelow(t, g)         the grenade rule: the point g lies just above zombie t's feet,
//                           within 0.04 in x and less than 0.2 above them.
//   ZombieUnder(gs, g)      the first zombie in list order with HeadBelow, or null.
//   AfterThink(gs, z, removed)   called by the walk after each zombie's thinking: takes in the
//                           zombies added at the end of the list and forgets `z` when it leaves.
// The walks move no zombie (thinking sets velocities, blasts kill), so the sorted positions stay
// true; the list only loses the zombie being thought about and only grows at its end.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "world/actor.h"
#include "world/physics.h"

struct GameState;

struct CrowdEntry {
  float x = 0.0f, y = 0.0f;
  std::uint32_t order = 0;  // position in the list when sorted
};

struct ZombieCrowd {
  bool live = false;
  bool sorted = false;
  std::vector<CrowdEntry> byX;          // zombies with a finite x, ascending x
  std::vector<Actor*> actors;           // by order
  std::vector<std::uint8_t> gone;       // by order: left the list during the walk
  std::vector<std::uint32_t> byActor;   // orders, ascending by actor address
  std::uint64_t listed = 0;             // list members the cache accounts for
  std::uint32_t sortedCount = 0;        // orders below this were sorted; the rest came later
};

void BeginCrowd(GameState& gs);
void EndCrowd(GameState& gs);
inline bool CrowdLive(const ZombieCrowd& crowd) { return crowd.live; }
bool FirstCrowder(GameState& gs, const Actor& z, float& dx);
Actor* ZombieUnder(GameState& gs, const Vec2& g);

inline bool HeadBelow(const Actor& t, const Vec2& g) {
  return std::fabs(t.pos.x - g.x) < 0.04f && t.pos.y < g.y && g.y < t.pos.y + 0.2f;
}

inline bool CrowdsAhead(const Actor& z, float wx, float wy, float& dx) {
  dx = std::fabs(z.pos.x - wx);
  const float dy = std::fabs(z.pos.y - wy);
  return dy < 0.1f && dx > 0.02f && Sign(wx - z.pos.x) == Sign(z.vel.x) && dx < 0.1f;
}
void AfterThink(GameState& gs, const Actor& z, bool removed);
