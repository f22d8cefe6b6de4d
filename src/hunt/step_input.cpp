// SPDX-License-Identifier: GPL-3.0-or-later
// A step's actions from the player or a replay, with the recording of their changes.
#include "hunt/step_input.h"

// The recording's earlier changes are cleared, so it holds only the hunt that starts now.
void StartStepInput(StepInput& in, Demo* record, const Demo* replay) {
  in = StepInput();
  in.record = record;
  in.replay.demo = replay;
  if (record) record->changes.clear();
}

ActionTable NextStepActions(StepInput& in, std::uint64_t step, const unsigned char* live) {
  ActionTable next;
  // During a replay, `live` is ignored and `replayed` gives the held actions.
  if (in.replay.demo) ActionsAtStep(in.replay, step, in.replayed);
  for (int a = 0; a < ACTION_COUNT; ++a) {
    if (in.replay.demo)
      next.down[a] = in.replayed[a];
    else
      next.down[a] = live && live[a] ? 1 : 0;
  }
  // On the first step `before` equals the current step, so nothing counts as pressed: an action
  // already held does not become a fresh press.
  if (in.first) in.before = next;
  for (int a = 0; a < ACTION_COUNT; ++a) next.pressed[a] = next.down[a] && !in.before.down[a];
  if (in.record) {
    for (int a = 0; a < ACTION_COUNT; ++a) {
      // Only differences are recorded, plus every action held on the first step: if action 3 is
      // held at steps 1 and 2, the only change is {1, 3, down}.
      if (next.down[a] == in.before.down[a] && !(in.first && next.down[a])) continue;
      DemoChange c;
      c.step = step;
      c.action = static_cast<std::uint16_t>(a);
      c.down = next.down[a];
      in.record->changes.push_back(c);
    }
  }
  in.before = next;
  in.first = false;
  return next;
}
