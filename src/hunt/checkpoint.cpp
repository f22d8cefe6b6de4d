// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the checkpoint; the reader takes any bytes and says what is wrong.
#include "hunt/checkpoint.h"

#include "data/text_number.h"
#include "hunt/start_text.h"
#include "hunt/text_lines.h"

namespace {

const char kHead[] = "ghoulmarch checkpoint ";

}  // namespace

std::string CheckpointText(const HuntStart& start) {
  HuntStart s = start;
  s.continued = true;
  return kHead + std::to_string(CHECKPOINT_VERSION) + "\n" + StartLines(s) + "end\n";
}

bool ParseCheckpoint(const std::string& text, HuntStart& start, std::string& why) {
  const std::vector<std::string> lines = TextLines(text);
  const std::size_t head = sizeof kHead - 1;
  std::uint64_t version = 0;
  if (lines.empty() || lines[0].compare(0, head, kHead) != 0 ||
      !WholeNumberFrom(lines[0].substr(head), 1000000, version)) {
    why = "is not a checkpoint";
    return false;
  }
  if (version != static_cast<std::uint64_t>(CHECKPOINT_VERSION)) {
    why = "is version " + std::to_string(version) + "; this game reads version " +
          std::to_string(CHECKPOINT_VERSION);
    return false;
  }
  if (lines.back() != "end") {
    why = "is truncated";
    return false;
  }
  HuntStart s;
  s.continued = true;
  std::size_t at = 1;
  if (!ParseStartLines(lines, at, s, why)) return false;
  if (at + 1 != lines.size()) {
    why = "has a damaged line " + std::to_string(at + 1);
    return false;
  }
  start = std::move(s);
  return true;
}
