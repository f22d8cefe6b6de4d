// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded hunts from the command line: --record writes each hunt's input, --play replays one.
//
// Interface:
//   SetRecordFile(path)     every later hunt is recorded and written to `path` when it ends
//                           (victory, game over, running away, the window closed, Ctrl+C).
//   SetReplay(demo)         the next hunt takes its seed, difficulty, first map, clock and keys
//                           from `demo` (which must outlive it) and ends after its steps.
//   ReplayActive()          true while a replay is set.
//   HuntStart               what a hunt begins with: seed, difficulty, first map.
//   ChooseHuntStart(difficulty)  the replay's, or a fresh seed with the menu's difficulty and
//                           "data/maps/untitled.eff".
//   StartHuntClock(gs)      before the first map loads: the world clock on fixed steps, set to
//                           the replay's start when replaying.
//   BeginHunt(gs, start)    what every hunt does to its world before the first step, windowed,
//                           headless or in a test: the difficulty, the seed, the clock, the
//                           first map, then StartHunt; false when the first map or one of its
//                           models did not load (the loader has said why).
//   HuntBegins(gs, start)   after the level is loaded and the hunt set up: fixes the world clock
//                           for a replay, starts the step input (recording or replaying).
//   HuntOver(gs)            true once a replay has run all its steps.
//   HuntEnds(gs)            writes the recording (one line on standard error if it cannot) and,
//                           when recording or replaying, prints HuntSummary on standard output.
//   ReplayHeadless(demo)    the whole replay with no window, GL or sound device, as fast as the
//                           machine goes; prints the summary line; the process's exit status.
//   DemoProblem(path, demo)  reads a demo and checks its map; "" when it can be played, else the
//                           one line to print ("ghoulmarch: demo F is missing", ...).
#pragma once

#include <cstdint>
#include <string>

#include "world/demo.h"

struct GameState;

struct HuntStart {
  std::uint32_t seed = 0;
  std::int32_t difficulty = 0;
  std::string map;
};

void SetRecordFile(const std::string& path);
void SetReplay(const Demo* demo);
bool ReplayActive();
HuntStart ChooseHuntStart(int difficulty);
void StartHuntClock(GameState& gs);
bool BeginHunt(GameState& gs, const HuntStart& start);
void HuntBegins(GameState& gs, const HuntStart& start);
bool HuntOver(const GameState& gs);
void HuntEnds(GameState& gs);
int ReplayHeadless(const Demo& demo);
std::string DemoProblem(const std::string& path, Demo& demo);
