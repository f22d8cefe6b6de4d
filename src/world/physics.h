// SPDX-License-Identifier: GPL-3.0-or-later
// The actor physics step: gravity, drag, integration and collision with the line map.
//
// Interface:
//   StepActor(gs, actor)  advances one actor by one step (WORLD_STEP); returns
//                         nonzero when the actor is to be removed from its list. The movement
//                         part never removes; the kind rules (actor_rules.h) may.
//   ActorStep             what one step works on between integration and the final store:
//                         the new position and velocity and whether the line map was hit.
//   CollideLineMap(gs, actor, step)       the collision against the line map, visiting only
//                         the segments near the move (line_map_index.h) and skipping the probe
//                         tests that cannot succeed.
//   CollideLineMapPlain(gs, actor, step)  the same as the plain loop over every segment and
//                         every probe; kept as the reference that tests and the benchmark hold
//                         the fast one to (both give identical results and random draws).
//   StepActorWith(gs, actor, collide)     StepActor with a chosen collision loop.
// Sign(v) for the directions of movement and facing is the math library's (engine/math/sign.h).
#pragma once

#include <cstdint>

#include "engine/math/sign.h"
#include "engine/math/vec.h"

struct GameState;
struct Actor;

// Physics constants, in level units and seconds.
constexpr float GRAVITY = -2.88f;
constexpr double DRAG_DIVISOR = 50000.0;
constexpr float PROBE_SPACING = 0.02f;
constexpr int BODY_PROBES = 11;            // offsets 0, 0.02, ..., 0.20
constexpr float VERTICAL_REACH = 0.01f;
constexpr float HORIZONTAL_REACH = 0.055f;
constexpr float MISSILE_HORIZONTAL_REACH = 0.01f;
constexpr float FLOOR_MARGIN_FALLING = 0.0735f;
constexpr float FLOOR_MARGIN = 0.005f;
constexpr float WALL_MARGIN = 0.005f;
constexpr double GROUND_FRICTION = 18.0;
constexpr float ZOMBIE_FREEZE_DISTANCE = 3.0f;
constexpr float GAME_OVER_FLOOR = -1.0f;

struct ActorStep {
  double dt = 0.0;      // the step's length, WORLD_STEP
  Vec2 newPos;
  Vec2 newVel;
  std::uint8_t hit = 0;  // the line map (or, for grenades, an actor) was touched
};

using CollideFn = void (*)(GameState& gs, Actor& actor, ActorStep& step);

int StepActor(GameState& gs, Actor& actor);
int StepActorWith(GameState& gs, Actor& actor, CollideFn collide);
void CollideLineMap(GameState& gs, Actor& actor, ActorStep& step);
void CollideLineMapPlain(GameState& gs, Actor& actor, ActorStep& step);
