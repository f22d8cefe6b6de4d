// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the lines a hunt starts from.
#include "hunt/start_text.h"

#include "hunt/text_lines.h"

// StartOf and SetDemoStart copy the same five fields in opposite directions; a field added to
// HuntStart needs both, or it is lost between a recording and its replay.
HuntStart StartOf(const Demo& demo) {
  HuntStart start;
  start.seed = demo.seed;
  start.difficulty = demo.difficulty;
  start.map = demo.map;
  start.continued = demo.continued;
  start.carry = demo.carry;
  return start;
}

void SetDemoStart(Demo& demo, const HuntStart& start) {
  demo.seed = start.seed;
  demo.difficulty = start.difficulty;
  demo.map = start.map;
  demo.continued = start.continued;
  demo.carry = start.carry;
}

std::string StartLines(const HuntStart& start) {
  std::string text = "seed " + std::to_string(start.seed) + "\n";
  text += "difficulty " + std::to_string(start.difficulty) + "\n";
  text += "map " + start.map + "\n";
  // The carry is written only for a continued start, so a reader must know `continued` before it
  // reads; ParseStartLines takes it from `start` on entry.
  if (start.continued) text += CarryLines(start.carry);
  return text;
}

bool ParseStartLines(const std::vector<std::string>& lines, std::size_t& at, HuntStart& start,
                     std::string& why) {
  // Three lines and the "end" after them at least.
  if (at + 3 >= lines.size()) {
    // Fewer than four lines remain from `at`: with 5 lines and at = 2, 2 + 3 >= 5, because the
    // fifth line must be left for "end".
    why = "is truncated";
    return false;
  }
  // Everything is read into a local copy, so on any failure both `start` and `at` are left as they
  // were.
  HuntStart s;
  s.continued = start.continued;
  std::string v;
  std::uint64_t u = 0;
  if (!LineField(lines[at], "seed", v) || !WholeField(v, 0xFFFFFFFFu, u)) {
    why = "has a damaged seed line";
    return false;
  }
  // WholeField has already bounded the value by 0xFFFFFFFF, so the cast keeps it exactly.
  s.seed = static_cast<std::uint32_t>(u);
  if (!LineField(lines[at + 1], "difficulty", v) || !WholeField(v, 2, u)) {
    why = "has a damaged difficulty line";
    return false;
  }
  s.difficulty = static_cast<std::int32_t>(u);
  if (!LineField(lines[at + 2], "map", s.map) || s.map.empty() || HasControl(s.map)) {
    why = "has a damaged map line";
    return false;
  }
  std::size_t next = at + 3;
  // ParseCarryLines moves `next` past the carry's lines; `at` only takes it once every line has
  // been read.
  if (s.continued && !ParseCarryLines(lines, next, s.carry, why)) return false;
  at = next;
  start = std::move(s);
  return true;
}
