// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded hunts from the command line: --record writes each hunt's input, --play replays one.
//
// Interface:
//   SetRecordFile(path)     every later hunt is recorded and written to `path` when it ends
//                           (victory, game over, running away, the window closed, Ctrl+C).
//   RecordFileProblem(path) "" when a recording can be written to `path` (its folder takes a new
//                           file, and a file already there is not a folder or read-only), else
//                           the reason, so --record fails at start rather than when the hunt ends.
//   SetReplay(demo)         the next hunt takes its seed, difficulty, first map and actions from
//                           `demo` (which must outlive it) and ends after its steps.
//   ReplayActive()          true while a replay is set.
//   ChooseHuntStart(difficulty)  the replay's start, or a fresh seed (drawn from the process's
//                           random source) with the menu's difficulty and "data/maps/untitled.eff".
//   RecordInto()            the record a hunt being recorded fills (hunt/hunt.h), else null.
//   ReplayDemo()            the replay set, or null.
//   HuntEnds(hunt)          writes the recording (one line on standard error if it cannot) and,
//                           when recording or replaying, prints HuntSummary on standard output.
#pragma once

#include <string>

#include "hunt/demo.h"
#include "hunt/hunt.h"

void SetRecordFile(const std::string& path);
std::string RecordFileProblem(const std::string& path);
void SetReplay(const Demo* demo);
bool ReplayActive();
HuntStart ChooseHuntStart(int difficulty);
Demo* RecordInto();
const Demo* ReplayDemo();
void HuntEnds(const Hunt& hunt);
