// SPDX-License-Identifier: GPL-3.0-or-later
// A map's text layout: header lines and a grid of 0.1-unit cells, read and checked.
//
// Interface:
//   Layout                 what a layout says, each part with the line it was given on (1-based
//                          lines and columns of the layout file), the grid padded with rock to
//                          its widest row.
//   LayoutProblem          one mistake: where it is and what is wrong, as the maker prints it
//                          ("FILE:LINE:COLUMN: text").
//   ReadLayout(text, name, layout, problems)  reads the bytes of a layout. `name` is the map's
//                          name (its file name without the extension), which names the map's
//                          files. Every mistake of the header and the grid goes to `problems`
//                          (at most LAYOUT_MAX_PROBLEMS); true when there was none. Memory stays
//                          within a small multiple of the text's size: the grid is refused past
//                          LAYOUT_MAX_COLUMNS x LAYOUT_MAX_ROWS before it is padded.
//   CheckLayout(layout, problems)  for a layout read without mistakes, the mistakes that make a map the game cannot play as meant:
//                          markers that do not stand on solid ground, a missing hunter's start,
//                          zone letters without zones, a map jump without `next`, Vexil who
//                          never wakes, counts past what a map file can hold, and so on.
//   IsMapName(name)        a name the map's files may carry: letters, digits, '-', '_' and '.'
//                          (not first), at most MAP_NAME_MAX bytes; such names need no quoting
//                          in a model or a map file.
//   MapNameOfNext(text)    the map a `next` line names: the text without a ".txt" or ".eff".
// The grid characters and header lines are documented for players in docs/maps.md.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

constexpr size_t LAYOUT_MAX_BYTES = size_t{4} << 20;
constexpr int LAYOUT_MAX_COLUMNS = 1000;
constexpr int LAYOUT_MAX_ROWS = 200;
constexpr size_t LAYOUT_MAX_PROBLEMS = 20;
constexpr size_t MAP_NAME_MAX = 48;
constexpr size_t MAP_TITLE_MAX = 48;
// A dialog page's text as the dialog box shows it.
constexpr size_t DIALOG_TEXT_LINES = 3;
constexpr size_t DIALOG_TEXT_WIDTH = 52;
constexpr size_t DIALOG_SPEAKER_MAX = 24;
// Dialog pages and the power-ups of each kind are counted in a signed byte by the game.
constexpr int LAYOUT_MAX_PAGES = 127;
constexpr int LAYOUT_MAX_POWERUPS = 127;

struct LayoutProblem {
  int line = 0;
  int column = 0;
  std::string text;
};

struct LayoutZone {
  char letter = 0;
  int count = 0;
  double rx = 0.0, ry = 0.0;
  int line = 0;
};

struct LayoutCharacter {
  char marker = 0;
  std::string sprite;
  int line = 0;
};

struct LayoutPage {
  std::string text;  // "portrait,speaker,text"
  int line = 0;
};

struct Layout {
  std::string name;
  std::string title;  // the name when no `title` line gives one
  bool sky = false;
  bool pit = false;
  double bottom = 0.0;
  double center = 10.0;
  std::string backdrop = "backwall";
  std::string next;  // the next map's name; "" for none
  int nextLine = 0;
  std::vector<LayoutZone> zones;
  std::vector<LayoutCharacter> characters;
  char dialogAt = 0;
  int dialogLine = 0;
  std::vector<LayoutPage> pages;
  int gridLine = 0;  // the line of "grid"; its rows follow it
  int rows = 0;
  int cols = 0;
  std::string cells;  // rows * cols characters, row 0 (the top) first
};

bool ReadLayout(const std::string& text, const std::string& name, Layout& layout,
                std::vector<LayoutProblem>& problems);
bool CheckLayout(const Layout& layout, std::vector<LayoutProblem>& problems);
bool IsMapName(const std::string& name);
std::string MapNameOfNext(const std::string& text);
