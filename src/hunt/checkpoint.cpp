// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the checkpoint; the reader takes any bytes and says what is wrong.
#include "hunt/checkpoint.h"

#include "hunt/start_text.h"
#include "hunt/text_lines.h"

namespace {

const char kHead[] = "ghoulmarch checkpoint";

}  // namespace

std::string CheckpointText(const HuntStart& start) {
  HuntStart s = start;
  s.continued = true;
  return std::string(kHead) + " " + std::to_string(CHECKPOINT_VERSION) + "\n" + StartLines(s) +
         "end\n";
}

bool ParseCheckpoint(const std::string& text, HuntStart& start, std::string& why) {
  const std::vector<std::string> lines = TextLines(text);
  if (!WholeFile(lines, kHead, CHECKPOINT_VERSION, "a checkpoint", why)) return false;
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
