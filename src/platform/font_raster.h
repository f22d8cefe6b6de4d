// SPDX-License-Identifier: GPL-3.0-or-later
// FreeType half of the bitmap fonts: a face opened at one size, rendered one code at a time.
//
// Interface: `OpenFontRaster(raster, path, size)` (or `OpenFontRasterMemory` over bytes that must
// outlive the raster) opens face 0 at `size` points, 96 dpi, and returns 0 (1 when FreeType cannot
// start, open the face or set the size); `raster.glyphCount` is then the face's number of glyphs,
// at most `kMaxFontGlyphs`. `RasterizeGlyph(raster, code, image)` renders one character code into
// its `GlyphInfo` and the power-of-two RGBA image the font uploads (bottom row first, white with
// the coverage in alpha) and returns 0, or 1 when FreeType cannot load it. A glyph whose bitmap is
// wider or taller than `kMaxGlyphSide`, or that would take the font past `kMaxFontTexels`, is left
// blank: a 1 x 1 transparent image, bearings 0, its advance kept. `CloseFontRaster` (also run by
// the destructor) releases FreeType. `RenderFont(rendered, path, size)` does all of that for every
// code at once, for `LoadFont` to upload later (and perhaps from another thread): `opened` is
// false when the face could not be opened, and `glyphs` stops before the first code FreeType
// could not render (`complete` false). No GL here, so the fuzzer and tests drive it without a window.
#pragma once

#include "platform/font.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

constexpr int32_t kMaxFontGlyphs = 65536;        // more than any TrueType file can hold
constexpr uint32_t kMaxGlyphSide = 1024;         // pixels; a 24-point glyph is about 40
constexpr uint64_t kMaxFontTexels = uint64_t(1) << 25;  // 128 MiB of RGBA for the whole font

struct FontRaster {
  FT_LibraryRec_* library = nullptr;
  FT_FaceRec_* face = nullptr;
  int32_t glyphCount = 0;
  uint64_t texelsLeft = kMaxFontTexels;

  FontRaster() = default;
  FontRaster(const FontRaster&) = delete;
  FontRaster& operator=(const FontRaster&) = delete;
  ~FontRaster();
};

struct GlyphImage {
  GlyphInfo info;
  std::vector<uint8_t> rgba;  // info.texWidth x info.texHeight pixels, bottom row first
};

// A whole font rendered, waiting for its textures and lists.
struct RenderedFont {
  bool opened = false;
  bool complete = false;
  int32_t glyphCount = 0;
  std::vector<GlyphImage> glyphs;
};

int OpenFontRaster(FontRaster& raster, const std::string& path, int32_t size);
void RenderFont(RenderedFont& rendered, const std::string& path, int32_t size);
int OpenFontRasterMemory(FontRaster& raster, const uint8_t* data, size_t size, int32_t pointSize);
int RasterizeGlyph(FontRaster& raster, int32_t code, GlyphImage& image);
void CloseFontRaster(FontRaster& raster);
