// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a built map can be finished: the route planner of the headless playthrough and of the
// test player, asked for a way from the hunter's start to the map's ends.
//
// Interface: `CheckRoutes(layout, mapFile, problems)` loads the map file made from `layout` (its
// models beside it), tries every move from every floor with the game's own physics, and adds a
// problem at each end the hunter cannot reach from his start: the map jump J, Vexil V and the
// spot where the dialog that wakes him starts. True when every end is reached.
#pragma once

#include <string>
#include <vector>

#include "maps/layout.h"

bool CheckRoutes(const Layout& layout, const std::string& mapFile,
                 std::vector<LayoutProblem>& problems);
