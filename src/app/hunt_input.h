// The keys a hunt's world sees, one set per fixed step: read live, recorded, or replayed.
//
// Interface:
//   WORLD_KEYS, WORLD_KEY_COUNT   the keys the world reads (arrows, space, enter, esc, P, both
//                          ctrl keys); a recording holds changes of these only.
//   StartHuntInput(record, replay)   a hunt begins: `record` (may be null) collects the key
//                          changes of every step; `replay` (may be null) supplies them instead
//                          of the keyboard.
//   BeginStepInput(step)   before step `step` (1-based): fixes the keys for the whole step (the
//                          live keys, or the replay's) and makes every KeyDown answer from them;
//                          the debug-vector letters are passed through live.
//   EndStepInput()         after the step: KeyDown answers from where it did before.
#pragma once

#include <cstdint>

#include "world/demo.h"

extern const int WORLD_KEYS[];
extern const int WORLD_KEY_COUNT;

void StartHuntInput(Demo* record, const Demo* replay);
void BeginStepInput(std::uint64_t step);
void EndStepInput();
