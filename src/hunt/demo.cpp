// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading recorded hunts; the reader takes any bytes and says what is wrong.
#include "hunt/demo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>

#include "data/file_read.h"
#include "data/text_number.h"
#include "hunt/start_text.h"
#include "hunt/text_lines.h"

namespace {

// Turns a Demo into text and back, and feeds its recorded action changes to a replay one step at a
// time. DemoText writes the head, the start lines, the steps line, one line per change and "end".
// ParseDemo checks the head and version, reads the start lines, then the steps line and every
// change line before the final "end", checking each change against the carried time, the last step
// and the change before it. ActionsAtStep keeps a cursor that only moves forward through the
// changes, so a replay must ask for its steps in increasing order.
constexpr std::size_t kMaxDemoBytes = 64u << 20;
constexpr std::uint64_t kMaxSteps = 1ull << 40;  // over 270 years of play

// Splits "STEP ACTION DOWN" at its first two spaces, so "130 5 1" gives step 130, action 5, down
// 1; the action is capped at DEMO_ACTION_LIMIT - 1 so that down[c.action] stays inside its 64
// entries.
bool ChangeLine(const std::string& line, DemoChange& c) {
  const std::size_t a = line.find(' ');
  if (a == std::string::npos) return false;
  const std::size_t b = line.find(' ', a + 1);
  if (b == std::string::npos) return false;
  std::uint64_t step = 0, key = 0, down = 0;
  if (!WholeNumberFrom(line.substr(0, a), kMaxSteps, step) ||
      !WholeNumberFrom(line.substr(a + 1, b - a - 1), DEMO_ACTION_LIMIT - 1, key) ||
      !WholeNumberFrom(line.substr(b + 1), 1, down))
    return false;
  c.step = step;
  // The bounds checked above make these narrowings exact: the action is at most 63 and down at
  // most 1.
  c.action = static_cast<std::uint16_t>(key);
  c.down = static_cast<std::uint8_t>(down);
  return true;
}

}  // namespace

std::string DemoText(const Demo& demo) {
  char line[128];
  const int version = demo.continued ? DEMO_CONTINUED_VERSION : DEMO_VERSION;
  std::string text = "ghoulmarch demo " + std::to_string(version) + "\n";
  text += StartLines(StartOf(demo));
  text += "steps " + std::to_string(demo.steps) + "\n";
  for (const DemoChange& c : demo.changes) {
    std::snprintf(line, sizeof line, "%" PRIu64 " %u %u\n", c.step, static_cast<unsigned>(c.action),
                  static_cast<unsigned>(c.down));
    text += line;
  }
  text += "end\n";
  return text;
}

bool ParseDemo(const std::string& text, Demo& demo, std::string& why) {
  const std::vector<std::string> lines = TextLines(text);
  // 16 is the length of "ghoulmarch demo ", and the version number is the rest of the line.
  if (lines.empty() || lines[0].compare(0, 16, "ghoulmarch demo ") != 0) {
    why = "is not a recorded hunt";
    return false;
  }
  std::uint64_t version = 0;
  if (!WholeNumberFrom(lines[0].substr(16), 1000000, version)) {
    why = "is not a recorded hunt";
    return false;
  }
  if (version != static_cast<std::uint64_t>(DEMO_VERSION) &&
      version != static_cast<std::uint64_t>(DEMO_CONTINUED_VERSION)) {
    why = "is version " + std::to_string(version) + "; this game plays versions " +
          std::to_string(DEMO_VERSION) + " and " + std::to_string(DEMO_CONTINUED_VERSION);
    return false;
  }
  // The final "end" is checked before anything else, so a cut-off file is called truncated rather
  // than damaged.
  if (lines.back() != "end") {
    why = "is truncated";
    return false;
  }
  HuntStart start;
  // This is set before ParseStartLines runs, so the start reader knows whether the hunt is
  // continued.
  start.continued = version == static_cast<std::uint64_t>(DEMO_CONTINUED_VERSION);
  std::size_t at = 1;
  if (!ParseStartLines(lines, at, start, why)) return false;
  Demo d;
  SetDemoStart(d, start);
  std::string v;
  // There must be room for the steps line before the final "end".
  if (at + 1 >= lines.size()) {
    why = "is truncated";
    return false;
  }
  // A continued hunt's steps go on from its carried time.
  if (!LineField(lines[at], "steps", v) || !WholeField(v, kMaxSteps, d.steps) ||
      d.steps < d.carry.steps) {
    why = "has a damaged steps line";
    return false;
  }
  // Change lines are the ones between the steps line and the final "end". A change must come after
  // the carried time and no later than the last step, and equal steps are allowed. With a carried
  // time of 500 and 900 steps, step 500 is rejected while steps 501 to 900 are taken.
  for (std::size_t i = at + 1; i + 1 < lines.size(); ++i) {
    DemoChange c;
    if (!ChangeLine(lines[i], c) || c.step <= d.carry.steps || c.step > d.steps ||
        (!d.changes.empty() && c.step < d.changes.back().step)) {
      why = "has a damaged input line " + std::to_string(i + 1);
      return false;
    }
    d.changes.push_back(c);
  }
  // The caller's demo is replaced only when the whole file parsed.
  demo = std::move(d);
  return true;
}

bool ReadDemo(const std::string& path, Demo& demo, std::string& why) {
  struct stat st;
  // stat comes first, so that a missing file, an unreadable one and a folder each get their own
  // reason.
  if (::stat(path.c_str(), &st) != 0) {
    why = errno == ENOENT ? "is missing" : "cannot be read";
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    why = "is a folder";
    return false;
  }
  const std::string text = ReadFileLimited(path, kMaxDemoBytes);
  // An empty text is explained afterwards: first by a size over the limit, then by a lack of read
  // permission, otherwise the file is empty.
  if (text.empty()) {
    why = st.st_size > static_cast<off_t>(kMaxDemoBytes) ? "is larger than 64 MiB"
          : ::access(path.c_str(), R_OK) != 0           ? "cannot be read"
                                                         : "is empty";
    return false;
  }
  return ParseDemo(text, demo, why);
}

void ActionsAtStep(DemoInput& input, std::uint64_t step, unsigned char* down) {
  if (!input.demo) return;
  const std::vector<DemoChange>& changes = input.demo->changes;
  // Every change up to the asked step is applied in file order, so when one action changes twice
  // in a step the later change wins.
  while (input.next < changes.size() && changes[input.next].step <= step) {
    const DemoChange& c = changes[input.next++];
    down[c.action] = c.down;
  }
}
