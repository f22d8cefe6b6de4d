// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a recorded hunt. A demo the reader takes must write back to
// text that reads as the same demo, and replaying its input must stay inside the action table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hunt/demo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Demo demo;
  std::string why;
  if (!ParseDemo(text, demo, why)) {
    if (why.empty()) std::abort();  // every refusal says why
    return 0;
  }
  Demo again;
  if (!ParseDemo(DemoText(demo), again, why) || again.changes.size() != demo.changes.size() ||
      again.steps != demo.steps || again.map != demo.map)
    std::abort();
  DemoInput input;
  input.demo = &demo;
  unsigned char down[DEMO_ACTION_LIMIT] = {};
  for (const DemoChange& c : demo.changes) ActionsAtStep(input, c.step, down);
  return 0;
}
