// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded hunts: every hunt played is recorded (a won one keeps its recording as a best, see
// hunt_keeping.h), --record writes each hunt's input, --play replays one; and what the title
// chose for the next hunt.
//
// Interface:
//   SetRecordFile(path)     every later hunt is written to `path` when it ends (victory, game
//                           over, running away, the window closed, Ctrl+C).
//   RecordFileProblem(path) "" when a recording can be written to `path` (its folder takes a new
//                           file, and a file already there is not a folder or read-only), else
//                           the reason, so --record fails at start rather than when the hunt ends.
//   SetReplay(demo)         the next hunt takes its start (seed, difficulty, first map, a
//                           continued hunt's carry) and actions from `demo` (which must outlive
//                           it) and ends after its steps.
//   ReplayActive()          true while a replay is set.
//   ChooseFromTitle(start, demo)  the title's choice for the next hunt: go on from `start` (the
//                           checkpoint; "Continue"), or replay `demo` (a best on the Records
//                           screen); both copied. ClearTitleChoice() forgets it once that hunt is
//                           over; ChosenFromTitle() says whether the hunt starting is such a one
//                           (its map failing to load sends it back to the title).
//   ChooseHuntStart(difficulty)  the replay's start, else the title's start, else a fresh seed
//                           (drawn from the process's random source) with the menu's difficulty
//                           and "data/maps/untitled.eff".
//   RecordInto()            the record a hunt fills as it is played (hunt/hunt.h); null in a
//                           replay.
//   ReplayDemo()            the replay set, or null.
//   HuntEnds(hunt)          writes the recording to --record's file (one line on standard error
//                           if it cannot) and, when recording there or replaying, prints
//                           HuntSummary on standard output.
#pragma once

#include <string>

#include "hunt/demo.h"
#include "hunt/hunt.h"

void SetRecordFile(const std::string& path);
std::string RecordFileProblem(const std::string& path);
void SetReplay(const Demo* demo);
bool ReplayActive();
void ChooseFromTitle(const HuntStart* start, const Demo* demo);
void ClearTitleChoice();
bool ChosenFromTitle();
HuntStart ChooseHuntStart(int difficulty);
Demo* RecordInto();
const Demo* ReplayDemo();
void HuntEnds(const Hunt& hunt);
