// SPDX-License-Identifier: GPL-3.0-or-later
// The four files the game reads for one map, made from a checked layout.
//
// Interface:
//   MapNames               how the map document names the other files: `folder` goes before
//                          the model file names ("" for names in the map's own folder, which
//                          the game looks up beside the map; "data/maps/" for the game's own
//                          maps), `next` is the map file the map jump leads to as the document
//                          names it ("" when the layout has no `next`).
//   MapFiles               the texts of NAME.eff (the map document), NAME_lines.obj (the
//                          collision lines), NAME.obj and NAME.mtl (the background model and
//                          its materials), and the file names they are written under.
//   MakeMapFiles(l, names) the four texts; the layout must have passed CheckLayout. The same
//                          layout and names give the same bytes on every machine.
//   OutlineSegment         one collision line: its ends and the side the rock is on.
//   OutlineSegments(l)     the outline of the solid cells: floors, ceilings and walls, each run
//                          of cells one line (the line map has one triangle per line).
//   MapPosition(l, c, r, lift)  where a thing placed at a marker stands: the middle of its cell,
//                          `lift` above the floor below it (FloorBelow must find one).
#pragma once

#include <string>
#include <vector>

#include "maps/layout.h"

struct MapNames {
  std::string folder;
  std::string next;
};

struct MapFile {
  std::string name;
  std::string text;
};

struct MapFiles {
  MapFile document, lines, model, materials;
};

struct OutlineSegment {
  double x0, y0, x1, y1;
  int inwardX, inwardY;
};

struct MapPoint {
  double x = 0.0, y = 0.0;
};

MapFiles MakeMapFiles(const Layout& l, const MapNames& names);
std::vector<OutlineSegment> OutlineSegments(const Layout& l);
MapPoint MapPosition(const Layout& l, int c, int r, double lift);
std::string MapDocumentText(const Layout& l, const MapNames& names);
std::string LineMapText(const Layout& l);
void MakeBackgroundModel(const Layout& l, std::string& model, std::string& materials);
