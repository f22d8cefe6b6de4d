// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the way through a map: its floors, and the moves a hunter can make between them.
//
// Interface:
//   RouteMove              one move from a standing start: `runUp` steps of walking towards
//                          `dir`, a jump or not, the arrow held `holdFrames` steps after that.
//   RouteEdge              a move that leads from piece `from`, started at `x`, to piece `to`.
//   RoutePlanner           the floors ("pieces": stretches a walking hunter can follow) and the
//                          moves of one map, tried on a scratch copy of the level with the game's
//                          own physics step.
//   BuildRoutes(rp, map)   loads `map` into the scratch level (a world of its own, with its own
//                          random source and time) and tries every move from every floor; a hunt
//                          played beside it never sees it.
//   FloorUnder(rp, p)      the piece the point stands on, or -1.
//   FirstMove(rp, from, goal, x, e)  the first move of a shortest way from piece `from` to piece
//                          `goal`, of those the one starting nearest to x; false when none.
//   FloorY(rp, piece)      the piece's height (0 for -1).
// Moves count in fixed world steps (WORLD_STEP); ROUTE_ARRIVE is how near a move's start a
// hunter must stop: a move is kept only when it works from anywhere within that reach.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"

struct GameState;

constexpr float ROUTE_ARRIVE = 0.03f;
constexpr int ROUTE_STEPS_PER_SECOND = 128;

struct RouteMove {
  int dir = 0;
  int runUp = 0;
  bool jump = false;
  int holdFrames = 0;
};

struct RouteEdge {
  int from = -1;
  float x = 0.0f;
  RouteMove move;
  int to = -1;
};

struct RoutePiece {
  float x0, x1, y;
};

struct RoutePlanner {
  std::shared_ptr<GameState> sim;
  std::vector<RoutePiece> pieces;
  std::vector<RouteEdge> edges;
};

void BuildRoutes(RoutePlanner& rp, const std::string& map);
int FloorUnder(const RoutePlanner& rp, Vec2 p);
bool FirstMove(const RoutePlanner& rp, int from, int goal, float x, RouteEdge& out);
float FloorY(const RoutePlanner& rp, int piece);
