// SPDX-License-Identifier: GPL-3.0-or-later
// The four files of one map, named after it.
#include "maps/map_files.h"

MapFiles MakeMapFiles(const Layout& l, const MapNames& names) {
  MapFiles f;
  f.document = {l.name + ".eff", MapDocumentText(l, names)};
  f.lines = {l.name + "_lines.obj", LineMapText(l)};
  f.model.name = l.name + ".obj";
  f.materials.name = l.name + ".mtl";
  MakeBackgroundModel(l, f.model.text, f.materials.text);
  return f;
}
