// SPDX-License-Identifier: GPL-3.0-or-later
// One fixed step of a hunt: everything that moves the world, in the game's order.
//
// Interface:
//   WORLD_STEP             the step's length in seconds (1/128: exact in binary, so every step's
//                          Delta() is the same number and a run repeats to the last bit).
//   StepHooks              what a step borrows from the shell, each may be null: `beforePlayer`
//                          (the window check and the level music, run just before the player's
//                          update) and `levelLoaded` (a map jump's new level, e.g. to record its
//                          background into a display list).
//   WorldStep(gs, hooks)   one step: a discarded random draw, the frame counter, the clock moved
//                          by WORLD_STEP, the dialog, the loop sounds and the player's update,
//                          the entity walks, the status step, the camera, the power-ups' pickup
//                          and fading, the rising character, and the fades of the notices.
//   AttachWorldClock(gs)   makes `gs.clock` run on `gs.stepClock` from its present time (rounded
//                          to a whole step); WorldStep does it on first use.
//   WorldTimeSteps(gs)     the attached world clock's time in whole steps.
//   SetWorldTime(gs, n)    attaches it and sets it to n steps (a replay starts where its
//                          recording started).
//   HuntSummary(gs, map)   the one line a finished hunt prints:
//                          "hunt: steps=N map=NAME x=X y=Y health=H infection=I lives=L shells=S
//                          grenades=G kills=K boss=alive|dead", numbers with 4 decimals, NAME the
//                          map file's name without its folder.
// Nothing here reads the real time: inside a step the world clock's Delta() is WORLD_STEP (after
// its first half second of running, as every clock), whatever the frame rate of the display.
#pragma once

#include <cstdint>
#include <string>

struct GameState;

constexpr double WORLD_STEP = 1.0 / 128.0;

struct StepHooks {
  void (*beforePlayer)(GameState& gs) = nullptr;
  void (*levelLoaded)(GameState& gs) = nullptr;
};

void AttachWorldClock(GameState& gs);
std::int64_t WorldTimeSteps(GameState& gs);
void SetWorldTime(GameState& gs, std::int64_t steps);
void WorldStep(GameState& gs, const StepHooks& hooks);
std::string HuntSummary(const GameState& gs, const std::string& mapFile);
