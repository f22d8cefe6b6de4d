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

namespace {

constexpr std::size_t kMaxDemoBytes = 64u << 20;
constexpr std::uint64_t kMaxSteps = 1ull << 40;  // over 270 years of play

// Splits the text into lines, dropping a CR before each LF (a file that went through an editor).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// "name value": the value after the one blank, when the line starts with the name.
bool Field(const std::string& line, const char* name, std::string& value) {
  const std::string prefix = std::string(name) + " ";
  if (line.compare(0, prefix.size(), prefix) != 0) return false;
  value = line.substr(prefix.size());
  return true;
}

bool HasControl(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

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
  c.action = static_cast<std::uint16_t>(key);
  c.down = static_cast<std::uint8_t>(down);
  return true;
}

}  // namespace

std::string DemoText(const Demo& demo) {
  char line[128];
  std::string text = "ghoulmarch demo " + std::to_string(DEMO_VERSION) + "\n";
  text += "seed " + std::to_string(demo.seed) + "\n";
  text += "difficulty " + std::to_string(demo.difficulty) + "\n";
  text += "map " + demo.map + "\n";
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
  const std::vector<std::string> lines = Lines(text);
  if (lines.empty() || lines[0].compare(0, 16, "ghoulmarch demo ") != 0) {
    why = "is not a recorded hunt";
    return false;
  }
  std::uint64_t version = 0;
  if (!WholeNumberFrom(lines[0].substr(16), 1000000, version)) {
    why = "is not a recorded hunt";
    return false;
  }
  if (version != static_cast<std::uint64_t>(DEMO_VERSION)) {
    why = "is version " + std::to_string(version) + "; this game plays version " +
          std::to_string(DEMO_VERSION);
    return false;
  }
  if (lines.back() != "end") {
    why = "is truncated";
    return false;
  }
  if (lines.size() < 6) {
    why = "is truncated";
    return false;
  }
  Demo d;
  std::string v;
  std::uint64_t u = 0;
  if (!Field(lines[1], "seed", v) || !WholeNumberFrom(v, 0xFFFFFFFFu, u)) {
    why = "has a damaged seed line";
    return false;
  }
  d.seed = static_cast<std::uint32_t>(u);
  if (!Field(lines[2], "difficulty", v) || !WholeNumberFrom(v, 2, u)) {
    why = "has a damaged difficulty line";
    return false;
  }
  d.difficulty = static_cast<std::int32_t>(u);
  if (!Field(lines[3], "map", d.map) || d.map.empty() || HasControl(d.map)) {
    why = "has a damaged map line";
    return false;
  }
  if (!Field(lines[4], "steps", v) || !WholeNumberFrom(v, kMaxSteps, d.steps)) {
    why = "has a damaged steps line";
    return false;
  }
  for (std::size_t i = 5; i + 1 < lines.size(); ++i) {
    DemoChange c;
    if (!ChangeLine(lines[i], c) || c.step < 1 || c.step > d.steps ||
        (!d.changes.empty() && c.step < d.changes.back().step)) {
      why = "has a damaged input line " + std::to_string(i + 1);
      return false;
    }
    d.changes.push_back(c);
  }
  demo = std::move(d);
  return true;
}

bool ReadDemo(const std::string& path, Demo& demo, std::string& why) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    why = errno == ENOENT ? "is missing" : "cannot be read";
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    why = "is a folder";
    return false;
  }
  const std::string text = ReadFileLimited(path, kMaxDemoBytes);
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
  while (input.next < changes.size() && changes[input.next].step <= step) {
    const DemoChange& c = changes[input.next++];
    down[c.action] = c.down;
  }
}
