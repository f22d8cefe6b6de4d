// SPDX-License-Identifier: GPL-3.0-or-later
// The background tiles of the sprite atlas (data/maps/tiles.png) that map models are cut from.
//
// Interface: `FindAtlasTile(name)` is the tile's pixel box in the 512-pixel atlas (x, y from the
// top-left corner), or null for a name that is no tile. `ATLAS_SIZE` is the atlas's side.
// `AtlasTileNames()` lists every name, for messages. The painter of the atlas
// (tools/content/atlas.py, BACKGROUND_TILES) puts the tiles in these same boxes.
#pragma once

#include <string>

constexpr int ATLAS_SIZE = 512;

struct AtlasTile {
  const char* name;
  int x, y, w, h;
};

const AtlasTile* FindAtlasTile(const std::string& name);
std::string AtlasTileNames();
