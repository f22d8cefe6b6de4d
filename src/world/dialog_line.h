// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one dialog line of a map: "sprite,speaker,text", the text's line breaks as "\".
//
// Interface:
//   SplitDialogLine(line)  -> DialogLine {sprite, speaker, text, textLines}. Parts a line does
//                             not have are empty (a line with fewer than three parts never
//                             reads past its pieces); commas after the second one belong to the
//                             text. textLines is the text cut at every "\" (at least one line).
//   CurrentDialogLine(gs)  -> the line on screen, or "" when currentLine is past the lines.
#pragma once

#include <string>
#include <vector>

struct GameState;

struct DialogLine {
  std::string sprite;
  std::string speaker;
  std::string text;
  std::vector<std::string> textLines;
};

DialogLine SplitDialogLine(const std::string& line);
const std::string& CurrentDialogLine(const GameState& gs);
