// SPDX-License-Identifier: GPL-3.0-or-later
// Asking the route planner for a way from a map's start to each of its ends.
#include "mapmaker/route_check.h"

#include "maps/layout_grid.h"
#include "maps/map_files.h"
#include "route/route_planner.h"

namespace {

// One place the hunter must reach: a grid marker, the words the problem uses for it, and the
// height above its cell at which its floor is looked up.
struct End {
  char marker;
  const char* what;
  double lift;  // above the floor, as the map places it
};

}  // namespace

bool CheckRoutes(const Layout& l, const std::string& mapFile, std::vector<LayoutProblem>& problems) {
  RoutePlanner rp;
  BuildRoutes(rp, mapFile);
  // Only a marker's first cell is checked, even when the layout has several.
  const auto cell = [&](char marker) { return CellsOf(l, marker).front(); };
  const auto floorAt = [&](CellSpot s, double lift) {
    const MapPoint p = MapPosition(l, s.c, s.r, lift);
    return FloorUnder(rp, Vec2(static_cast<float>(p.x), static_cast<float>(p.y)));
  };
  const CellSpot startCell = cell('P');
  // Rows and columns are 0-based, so the text is 1-based; gridLine 3, row 2, column 4 gives "6:5".
  const std::string startAt =
      std::to_string(l.gridLine + 1 + startCell.r) + ":" + std::to_string(startCell.c + 1);
  // A negative floor index means no floor was found under the point, and every end then counts as
  // unreached.
  const int start = floorAt(startCell, 0.01);

  std::vector<End> ends;
  if (!CellsOf(l, 'J').empty()) ends.push_back(End{'J', "the map jump J", 0.005});
  if (!CellsOf(l, 'V').empty()) {
    ends.push_back(End{'V', "Vexil V", 0.01});
    ends.push_back(End{l.dialogAt, "the dialog that wakes Vexil", 0.005});
  }
  if (!CellsOf(l, 'R').empty()) ends.push_back(End{'R', "the spawn point R", 0.01});
  bool all = true;
  for (const End& e : ends) {
    const CellSpot s = cell(e.marker);
    const int goal = floorAt(s, e.lift);
    RouteEdge first;
    const bool reached = start >= 0 && goal >= 0 &&
                         (goal == start || FirstMove(rp, start, goal, 0.0f, first));
    if (reached) continue;
    all = false;
    // The problem is placed at the end's cell, so the message names the start's position in its
    // text.
    problems.push_back(LayoutProblem{
        l.gridLine + 1 + s.r, s.c + 1,
        std::string("the map cannot be finished: the route planner finds no way from the "
                    "hunter's start (") + startAt + ") to " + e.what});
  }
  return all;
}
