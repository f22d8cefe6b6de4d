// SPDX-License-Identifier: GPL-3.0-or-later
// Where the background tiles lie in the sprite atlas.
#include "maps/atlas_tiles.h"

namespace {

// 64-pixel cells in the part of the atlas that no sprite uses (left half, rows 128 to 384).
const AtlasTile kTiles[] = {
    {"brick", 0, 128, 64, 64},    {"rock", 64, 128, 64, 64},    {"earth", 128, 128, 64, 64},
    {"grass", 192, 128, 64, 64},  {"plank", 0, 192, 64, 64},    {"ossuary", 64, 192, 64, 64},
    {"backwall", 128, 192, 64, 64}, {"tomb", 192, 192, 64, 64}, {"door", 0, 256, 64, 64},
    {"cross", 64, 256, 64, 64},   {"candles", 128, 256, 64, 64}, {"window", 192, 256, 64, 64},
    {"chapel", 0, 320, 64, 64},
};

}  // namespace

const AtlasTile* FindAtlasTile(const std::string& name) {
  for (const AtlasTile& t : kTiles)
    if (name == t.name) return &t;
  return nullptr;
}

std::string AtlasTileNames() {
  std::string names;
  for (const AtlasTile& t : kTiles) names += (names.empty() ? "" : ", ") + std::string(t.name);
  return names;
}
