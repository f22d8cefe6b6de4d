// SPDX-License-Identifier: GPL-3.0-or-later
// A font as the game holds it: the glyphs' measures and the GL names of their pictures.
//
// Interface: `GlyphInfo` and `BitmapFont`, plain records. The platform's font module
// (platform/font.h) fills them and draws with them; a record in the world can hold one without
// the world touching GL or FreeType.
#pragma once

#include <cstdint>
#include <vector>

struct GlyphInfo {
  int32_t texWidth = 0;   // power of two >= the bitmap's width, at least 1
  int32_t texHeight = 0;  // power of two >= the bitmap's rows, at least 1
  int32_t left = 0;       // left bearing, pixels
  int32_t top = 0;        // pixels from the baseline up to the bitmap's first row
  int32_t advance = 0;    // 26.6 fixed point, 1/64 pixel
};

struct BitmapFont {
  std::vector<GlyphInfo> glyphs;
  std::vector<uint32_t> textures;  // GL texture names, one per character code
  uint32_t listBase = 0;           // list listBase + c draws character c
  int32_t maxTop = 0;
  int32_t glyphCount = 0;
};
