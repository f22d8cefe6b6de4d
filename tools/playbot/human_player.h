// SPDX-License-Identifier: GPL-3.0-or-later
// A test player that plays like a person: it sees only what the camera shows, reacts late, holds
// keys imprecisely and misjudges where to take off, and finds its way with the route planner.
//
// Interface:
//   HumanSkill             what makes a player: reaction time (seconds, drawn between the two
//                          bounds for each glance), timing noise of key changes (+- seconds),
//                          take-off misjudgement (+- units), reading time of a dialog page.
//   HumanPlayer            the player's state; `keys` is the table the world reads from
//                          (install it with UseKeyTable). Its noise comes from its own generator,
//                          seeded with `seed`: it never draws from the game's random source.
//   StartPlayer(hp, seed)  a fresh player for a new hunt.
//   MapLoaded(hp, map)     plans the routes of the level just loaded.
//   DecideKeys(hp, gs)     before each world step: looks at the world as the screen shows it,
//                          decides, and sets `keys` as the fingers manage it.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/math/vec.h"
#include "route/route_planner.h"

struct GameState;

struct HumanSkill {
  double reactMin = 0.15, reactMax = 0.25;
  double keyNoise = 0.03;
  float takeOffError = 0.025f;
  double readMin = 0.6, readMax = 1.5;
};

// What one glance at the screen shows: the hunter and whatever moves near him, if it is in view.
struct Sight {
  std::vector<Vec2> zombies;
  std::vector<Vec2> missiles;
  bool bossSeen = false;
  Vec2 boss;
};

struct HumanPlayer {
  HumanSkill skill;
  std::mt19937 rng;
  KeyTable keys;
  RoutePlanner planner;

  std::deque<Sight> seen;   // the last second of glances, newest last
  int lag = 24;             // steps between a glance and the reaction to it
  int lagFor = 0;           // steps until the next reaction time is drawn

  // Keys the player means to hold, and when the fingers carry each change out.
  struct Pending {
    std::int64_t at;
    int key;
    bool down;
  };
  bool wanted[KEY_TABLE_SIZE] = {};
  std::vector<Pending> pending;
  std::int64_t lastChangeAt[KEY_TABLE_SIZE] = {};
  std::int64_t step = 0;

  RouteEdge edge;
  float takeOffX = 0.0f;    // where he believes the move's start is
  bool walkingToMove = false;
  int move = -1;            // steps into the move being made, or -1
  int hops = 0;
  std::int64_t stuckSince = 0;
  Vec2 stuckAt;
  std::int64_t pageAt = 0;  // when the current dialog page has been read
  int lastPage = -1;
};

void StartPlayer(HumanPlayer& hp, std::uint32_t seed);
void MapLoaded(HumanPlayer& hp, const std::string& map);
void DecideKeys(HumanPlayer& hp, GameState& gs);
