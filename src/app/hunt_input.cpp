// SPDX-License-Identifier: GPL-3.0-or-later
// One step's actions: taken once per step so that a recording holds exactly what the world saw.
#include "app/hunt_input.h"

#include "engine/actions.h"

namespace {

struct HuntInputState {
  ActionTable step;                // what the actions answer during a step
  ActionTable before;              // the step before, for the fresh presses
  const ActionTable* outer = nullptr;
  Demo* record = nullptr;
  DemoInput replay;
  unsigned char replayed[DEMO_ACTION_LIMIT] = {};  // carried from change to change
  bool first = true;
};

HuntInputState& State() {
  static HuntInputState s;
  return s;
}

}  // namespace

void StartHuntInput(Demo* record, const Demo* replay) {
  HuntInputState& s = State();
  s = HuntInputState();
  s.record = record;
  s.replay.demo = replay;
  if (record) record->changes.clear();
  ClearSuppressed();
}

void BeginStepInput(std::uint64_t step) {
  HuntInputState& s = State();
  s.outer = ActionTableInUse();
  UseActionTable(nullptr);  // the live actions, whatever answered before
  ActionTable next;
  if (s.replay.demo) ActionsAtStep(s.replay, step, s.replayed);
  for (int a = 0; a < ACTION_COUNT; ++a)
    next.down[a] = s.replay.demo ? s.replayed[a] : static_cast<unsigned char>(LiveActionDown(a));
  if (s.first) s.before = next;
  for (int a = 0; a < ACTION_COUNT; ++a) next.pressed[a] = next.down[a] && !s.before.down[a];
  if (s.record) {
    for (int a = 0; a < ACTION_COUNT; ++a) {
      if (next.down[a] == s.before.down[a] && !(s.first && next.down[a])) continue;
      DemoChange c;
      c.step = step;
      c.action = static_cast<std::uint16_t>(a);
      c.down = next.down[a];
      s.record->changes.push_back(c);
    }
  }
  s.step = next;
  s.before = next;
  UseActionTable(&s.step);
  if (s.first) SuppressHeldActions();
  s.first = false;
}

void EndStepInput() { UseActionTable(State().outer); }
