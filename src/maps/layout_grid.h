// SPDX-License-Identifier: GPL-3.0-or-later
// The grid of a layout: what each character is, and where things stand in level units.
//
// Interface:
//   MAP_CELL               a cell's side in level units.
//   SolidTile(ch)          the background tile of a solid character ("brick" for '#', ...), or
//                          null for a character that is not solid.
//   PropTile(ch)           the tile of a prop ('t' tombstone, '+' cross, 'i' candles, 'w'
//                          window), or null.
//   IsMarker(ch)           P J H N G S C T V R: things the map places.
//   IsZoneLetter(ch)       a lower-case letter that is neither solid nor a prop.
//   IsGridCharacter(ch)    any character a grid may hold.
//   CellAt(l, c, r)        the character of column c, row r; rock ('@') outside the grid.
//   IsSolid(l, c, r)       that character is solid.
//   CellY(l, r)            y of the bottom edge of row r (row 0 is the top), rounded to 6 places.
//   FloorBelow(l, c, r, y) the top of the first solid cell of the grid below (c, r) in `y`;
//                          false when there is none.
//   StandsOnSolid(l, c, r) the cell right below is a solid cell of the grid.
//   CellsOf(l, ch)         every cell holding ch, row by row from the top.
//   CellSpot               a column and row.
// The rounding follows the numbers the game's own maps were made with, so that a layout gives
// the same map files on every machine.
#pragma once

#include <vector>

#include "maps/layout.h"

constexpr double MAP_CELL = 0.1;

struct CellSpot {
  int c = 0;
  int r = 0;
};

const char* SolidTile(char ch);
const char* PropTile(char ch);
bool IsMarker(char ch);
bool IsZoneLetter(char ch);
bool IsGridCharacter(char ch);
char CellAt(const Layout& l, int c, int r);
bool IsSolid(const Layout& l, int c, int r);
double CellY(const Layout& l, int r);
bool FloorBelow(const Layout& l, int c, int r, double& y);
bool StandsOnSolid(const Layout& l, int c, int r);
std::vector<CellSpot> CellsOf(const Layout& l, char ch);
