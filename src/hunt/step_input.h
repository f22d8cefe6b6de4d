// SPDX-License-Identifier: GPL-3.0-or-later
// One step's actions, made once per step so that a recording holds exactly what the world saw.
//
// Interface:
//   StepInput             where a hunt's actions come from: the player (live), or a replay;
//                         and, when recording, where their changes go.
//   StartStepInput(in, record, replay)   a hunt begins: `record` (may be null) collects the
//                         action changes of every step; `replay` (may be null) supplies them
//                         instead of the player's.
//   NextStepActions(in, step, live)      the actions of step `step` (1-based): held, from the
//                         replay or else from `live` (ACTION_COUNT flags, held in this step; null
//                         is nothing held), and pressed where held now but not in the step
//                         before. Every change from the step before (and every action held in
//                         the first step) is recorded.
// A hunt's first step treats what is held as held over (world_step.h), so a key held from the
// menu does nothing in the hunt; that rule is the world's, so a replay repeats it.
#pragma once

#include <cstdint>

#include "engine/actions.h"
#include "hunt/demo.h"

struct StepInput {
  ActionTable before;  // the step before, for the fresh presses
  bool first = true;
  Demo* record = nullptr;
  DemoInput replay;
  unsigned char replayed[DEMO_ACTION_LIMIT] = {};  // carried from change to change
};

void StartStepInput(StepInput& in, Demo* record, const Demo* replay);
ActionTable NextStepActions(StepInput& in, std::uint64_t step, const unsigned char* live);
