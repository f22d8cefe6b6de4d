// SPDX-License-Identifier: GPL-3.0-or-later
// The actions a hunt's world sees, one set per fixed step: read live, recorded, or replayed.
//
// Interface:
//   StartHuntInput(record, replay)   a hunt begins: `record` (may be null) collects the action
//                          changes of every step; `replay` (may be null) supplies them instead
//                          of the keyboard and the pad. Nothing is suppressed at the start.
//   BeginStepInput(step)   before step `step` (1-based): fixes the actions for the whole step
//                          (held, and pressed since the step before) and makes ActionDown and
//                          ActionPressed answer from them. Actions already held in the first
//                          step count only once let go and pressed again, so a key held from
//                          the menu does nothing in the hunt.
//   EndStepInput()         after the step: actions answer from where they did before.
#pragma once

#include <cstdint>

#include "world/demo.h"

void StartHuntInput(Demo* record, const Demo* replay);
void BeginStepInput(std::uint64_t step);
void EndStepInput();
