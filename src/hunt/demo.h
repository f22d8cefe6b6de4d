// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded hunts: what a replay needs to play a hunt again step for step, as a small text file.
//
// Interface:
//   Demo                 seed of the random source, difficulty, first map, for a hunt that went
//                        on from a checkpoint what it carried there (`continued`, `carry`:
//                        carry.h), the step the hunt ended on (its number of steps, counted from
//                        the hunt's very start), and the action changes: at step s (1-based, the
//                        step whose input it is) action a (engine/actions.h's numbering) went
//                        down or up. Actions that never change are up.
//   DEMO_VERSION         the version of a hunt from its first map; DEMO_CONTINUED_VERSION that of
//                        a continued one, which adds the carry's lines. This game plays both.
//   DemoText(demo)       the file's text:
//                          ghoulmarch demo 3 (or 4, continued)
//                          seed S / difficulty D / map FILE (hunt/start_text.h)
//                          only in version 4: the carry's "carry NAME VALUE" lines
//                          steps N
//                          one line "STEP ACTION 0|1" per change, in step order, each after the
//                          carried time
//                          end
//   ParseDemo(text, demo, why)  false with `why` (one short phrase: "is truncated", "is version
//                        7; this game plays versions 3 and 4", "is not a recorded hunt", ...) for
//                        anything but a whole, well-formed file of those versions.
//   ReadDemo(path, demo, why)   ParseDemo on a file (at most 64 MiB); `why` says "cannot be
//                        read" for a missing or unreadable one.
//   DemoInput            a replay's cursor: ActionsAtStep(input, step, down) sets down[a] for
//                        the changes of that step (steps asked in increasing order); `down`
//                        holds DEMO_ACTION_LIMIT entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hunt/carry.h"

constexpr int DEMO_VERSION = 3;  // 1 held keys; 2 actions on a clock; 3 actions from step 1
constexpr int DEMO_CONTINUED_VERSION = 4;  // 3 with the carry of a hunt continued from a checkpoint
constexpr int DEMO_ACTION_LIMIT = 64;

struct DemoChange {
  std::uint64_t step = 0;
  std::uint16_t action = 0;
  std::uint8_t down = 0;
};

struct Demo {
  std::uint32_t seed = 0;
  std::int32_t difficulty = 0;
  std::string map;
  bool continued = false;
  HuntCarry carry;
  std::uint64_t steps = 0;
  std::vector<DemoChange> changes;
};

std::string DemoText(const Demo& demo);
bool ParseDemo(const std::string& text, Demo& demo, std::string& why);
bool ReadDemo(const std::string& path, Demo& demo, std::string& why);

struct DemoInput {
  const Demo* demo = nullptr;
  std::size_t next = 0;
};

void ActionsAtStep(DemoInput& input, std::uint64_t step, unsigned char* down);
