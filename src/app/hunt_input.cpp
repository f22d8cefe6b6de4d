// One step's keys: taken once per step so that a recording holds exactly what the world saw.
#include "app/hunt_input.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/input.h"

const int WORLD_KEYS[] = {GLFW_KEY_LEFT,  GLFW_KEY_RIGHT,  GLFW_KEY_UP, GLFW_KEY_DOWN,
                          GLFW_KEY_SPACE, GLFW_KEY_ENTER,  GLFW_KEY_ESCAPE, 'P',
                          GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL};
const int WORLD_KEY_COUNT = static_cast<int>(sizeof WORLD_KEYS / sizeof WORLD_KEYS[0]);

namespace {

// The debug vector's letters: never recorded, since they move nothing in the world.
const int kDebugKeys[] = {'S', 'F', 'E', 'D', 'W', 'R'};

struct HuntInputState {
  KeyTable step;                   // what KeyDown answers during a step
  KeyTable recorded;               // the world keys as the recording last saw them
  const KeyTable* outer = nullptr;
  Demo* record = nullptr;
  DemoInput replay;
  KeyTable replayed;               // the replay's keys, carried from change to change
};

HuntInputState& State() {
  static HuntInputState s;
  return s;
}

}  // namespace

void StartHuntInput(Demo* record, const Demo* replay) {
  HuntInputState& s = State();
  s.step = KeyTable();
  s.recorded = KeyTable();
  s.replayed = KeyTable();
  s.record = record;
  s.replay = DemoInput();
  s.replay.demo = replay;
  if (record) record->changes.clear();
}

void BeginStepInput(std::uint64_t step) {
  HuntInputState& s = State();
  s.outer = KeyTableInUse();
  if (s.replay.demo) {
    KeysAtStep(s.replay, step, s.replayed.down);
    for (int i = 0; i < WORLD_KEY_COUNT; ++i)
      SetKey(s.step, WORLD_KEYS[i], s.replayed.down[WORLD_KEYS[i]] != 0);
  } else {
    for (int i = 0; i < WORLD_KEY_COUNT; ++i) SetKey(s.step, WORLD_KEYS[i], KeyDown(WORLD_KEYS[i]) != 0);
  }
  for (int k : kDebugKeys) SetKey(s.step, k, KeyDown(k) != 0);
  if (s.record) {
    for (int i = 0; i < WORLD_KEY_COUNT; ++i) {
      const int k = WORLD_KEYS[i];
      if (s.step.down[k] == s.recorded.down[k]) continue;
      s.recorded.down[k] = s.step.down[k];
      DemoChange c;
      c.step = step;
      c.key = static_cast<std::uint16_t>(k);
      c.down = s.step.down[k];
      s.record->changes.push_back(c);
    }
  }
  UseKeyTable(&s.step);
}

void EndStepInput() { UseKeyTable(State().outer); }
