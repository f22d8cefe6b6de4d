// SPDX-License-Identifier: GPL-3.0-or-later
// What the grid's characters are, and the heights of its rows and floors.
#include "maps/layout_grid.h"

#include <cstring>

#include "maps/map_numbers.h"

const char* SolidTile(char ch) {
  switch (ch) {
    case '#': return "brick";
    case '@': return "rock";
    case '%': return "earth";
    case '=': return "plank";
    case 'o': return "ossuary";
    case 'c': return "chapel";
    default: return nullptr;
  }
}

const char* PropTile(char ch) {
  switch (ch) {
    case 't': return "tomb";
    case '+': return "cross";
    case 'i': return "candles";
    case 'w': return "window";
    default: return nullptr;
  }
}

// The zero test is needed because strchr also matches the string's terminating null, so without it
// a zero byte would count as a marker.
bool IsMarker(char ch) { return ch != 0 && std::strchr("PJHNGSCTVR", ch) != nullptr; }

bool IsZoneLetter(char ch) {
  // Letters that already name a solid or a prop ('c', 'o', 't', 'i', 'w') are excluded, so a zone
  // letter never collides with a tile.
  return ch >= 'a' && ch <= 'z' && !SolidTile(ch) && !PropTile(ch);
}

bool IsGridCharacter(char ch) {
  return SolidTile(ch) || PropTile(ch) || IsMarker(ch) || IsZoneLetter(ch) || ch == '.' ||
         ch == ':' || ch == ';';
}

char CellAt(const Layout& l, int c, int r) {
  // Anything outside the grid reads as rock, so IsSolid treats the area past every edge as solid.
  if (r < 0 || r >= l.rows || c < 0 || c >= l.cols) return '@';
  return l.cells[static_cast<size_t>(r) * static_cast<size_t>(l.cols) + static_cast<size_t>(c)];
}

bool IsSolid(const Layout& l, int c, int r) { return SolidTile(CellAt(l, c, r)) != nullptr; }

// The last row sits at l.bottom and each row above adds one MAP_CELL: with 5 rows and bottom 1.0,
// row 2 gives 1.0 + 2 * 0.1 = 1.2.
double CellY(const Layout& l, int r) { return RoundTo(l.bottom + (l.rows - 1 - r) * MAP_CELL, 6); }

bool FloorBelow(const Layout& l, int c, int r, double& y) {
  // Only rows inside the grid are searched, so the rock beyond the bottom edge never counts as a
  // floor.
  for (int below = r + 1; below < l.rows; ++below) {
    if (IsSolid(l, c, below)) {
      // The top of a solid cell is its bottom edge plus one cell.
      y = RoundTo(CellY(l, below) + MAP_CELL, 6);
      return true;
    }
  }
  return false;
}

bool StandsOnSolid(const Layout& l, int c, int r) {
  // The bound test keeps the rock outside the grid from counting, so a cell on the last row stands
  // on nothing.
  return r + 1 < l.rows && IsSolid(l, c, r + 1);
}

std::vector<CellSpot> CellsOf(const Layout& l, char ch) {
  std::vector<CellSpot> spots;
  for (int r = 0; r < l.rows; ++r)
    for (int c = 0; c < l.cols; ++c)
      if (CellAt(l, c, r) == ch) spots.push_back(CellSpot{c, r});
  return spots;
}
