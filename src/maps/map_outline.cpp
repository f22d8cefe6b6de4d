// SPDX-License-Identifier: GPL-3.0-or-later
// The line map: the outline of the solid cells as one thin triangle per collision line.
#include <string>
#include <vector>

#include "maps/layout_grid.h"
#include "maps/map_files.h"
#include "maps/map_numbers.h"

namespace {

// How far a line's third corner points into the rock: its two other edges slope, and only
// exactly level or upright lines stop actors, so they never collide.
constexpr double kDepth = 0.04;

// Runs of cells along one row edge (between row r - 1 above and row r below) where `on` holds.
template <typename On>
void Runs(int count, On on, std::vector<std::pair<int, int>>& runs) {
  runs.clear();
  int start = -1;
  for (int i = 0; i <= count; ++i) {
    const bool here = i < count && on(i);
    if (here && start < 0) {
      start = i;
    } else if (!here && start >= 0) {
      runs.push_back({start, i});
      start = -1;
    }
  }
}

}  // namespace

std::vector<OutlineSegment> OutlineSegments(const Layout& l) {
  std::vector<OutlineSegment> segs;
  std::vector<std::pair<int, int>> runs;
  const int R = l.rows, C = l.cols;
  // Floors and ceilings: between row r - 1 (above) and row r (below); the grid's own top and
  // bottom edges are never lines.
  for (int r = 1; r < R; ++r) {
    const double y = CellY(l, r) + MAP_CELL;
    for (int floor = 1; floor >= 0; --floor) {
      Runs(C, [&](int c) {
        const bool above = IsSolid(l, c, r - 1), below = IsSolid(l, c, r);
        return floor ? below && !above : above && !below;
      }, runs);
      for (const auto& [from, to] : runs)
        segs.push_back(OutlineSegment{from * MAP_CELL, y, to * MAP_CELL, y, 0, floor ? -1 : 1});
    }
  }
  // Walls: between column c - 1 and column c.
  for (int c = 1; c < C; ++c) {
    const double x = c * MAP_CELL;
    for (int left = 1; left >= 0; --left) {
      Runs(R, [&](int r) {
        const bool a = IsSolid(l, c - 1, r), b = IsSolid(l, c, r);
        return left ? b && !a : a && !b;
      }, runs);
      for (const auto& [from, to] : runs) {
        // Walls keep their full length: an actor that lands on a floor rests at least 0.01
        // above it, out of a wall's reach (0.005 past its end), so it can still walk off a
        // ledge; and grenades and gibs, which touch the line map with one probe at their
        // centre, find no gap at a wall's end.
        const double top = CellY(l, from) + MAP_CELL;
        const double bottom = CellY(l, to - 1);
        if (top - bottom > 0.01)
          segs.push_back(OutlineSegment{x, RoundTo(bottom, 6), x, RoundTo(top, 6), left ? 1 : -1, 0});
      }
    }
  }
  return segs;
}

std::string LineMapText(const Layout& l) {
  std::string out = "# Collision lines of " + l.name +
                    ": each triangle's one straight edge is a floor, ceiling or wall\n"
                    "vt 0 0\nvn 0 -1 0\n";
  int n = 0;
  for (const OutlineSegment& s : OutlineSegments(l)) {
    const double mx = (s.x0 + s.x1) / 2 + s.inwardX * kDepth;
    const double my = (s.y0 + s.y1) / 2 + s.inwardY * kDepth;
    for (const MapPoint p : {MapPoint{s.x0, s.y0}, MapPoint{s.x1, s.y1}, MapPoint{mx, my}})
      out += "v " + NumberText(p.x) + " 0 " + NumberText(p.y) + "\n";
    out += "f " + std::to_string(n + 1) + "/1/1 " + std::to_string(n + 2) + "/1/1 " +
           std::to_string(n + 3) + "/1/1\n";
    n += 3;
  }
  return out;
}

MapPoint MapPosition(const Layout& l, int c, int r, double lift) {
  double y = 0.0;
  FloorBelow(l, c, r, y);
  return MapPoint{(c + 0.5) * MAP_CELL, y + lift};
}
