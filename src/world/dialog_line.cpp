// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a dialog line into portrait, speaker and text lines.
#include "world/dialog_line.h"

#include "data/text_split.h"
#include "world/game_state.h"

// Only the first two commas cut: "P,S,Hi, you" gives sprite "P", speaker "S" and text "Hi, you". A
// line without any comma is all sprite, and one with a single comma has no text.
DialogLine SplitDialogLine(const std::string& line) {
  DialogLine out;
  const size_t first = line.find(',');
  if (first == std::string::npos) {
    out.sprite = line;
  } else {
    out.sprite = line.substr(0, first);
    const size_t second = line.find(',', first + 1);
    if (second == std::string::npos) {
      out.speaker = line.substr(first + 1);
    } else {
      out.speaker = line.substr(first + 1, second - first - 1);
      out.text = line.substr(second + 1);
    }
  }
  split("\\", out.text, out.textLines);
  return out;
}

// The static empty string keeps the returned reference valid after the call.
const std::string& CurrentDialogLine(const GameState& gs) {
  static const std::string none;
  const size_t i = gs.dialog.currentLine;
  // lineCount is checked for <= 0 before its cast to size_t, where a negative count would wrap to
  // a huge bound; lines.size() guards a vector shorter than the count.
  if (gs.dialog.lineCount <= 0 || i >= static_cast<size_t>(gs.dialog.lineCount) ||
      i >= gs.dialog.lines.size())
    return none;
  return gs.dialog.lines[i];
}
