// SPDX-License-Identifier: GPL-3.0-or-later
// FreeType rendering of font glyphs into bounded power-of-two coverage images, without GL.
#include "platform/font_raster.h"

#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>

namespace {

// Bearings and advances of a hostile face are held to this many pixels, so the sums the font
// makes of them (quad corners, text heights) stay far from overflow.
constexpr int32_t kMaxBearing = 1 << 16;
constexpr int64_t kMaxAdvance = int64_t(kMaxBearing) * 64;

int32_t PowerOfTwoAtLeast(uint32_t n) {
  int32_t p = 1;
  while (static_cast<uint32_t>(p) < n && p < (1 << 30)) p <<= 1;
  return p;
}

int32_t Clamp(int64_t v, int64_t limit) {
  return static_cast<int32_t>(std::min(std::max(v, -limit), limit));
}

// Whether every row the pitch claims holds the pixels of its width.
bool RowsHoldWidth(const FT_Bitmap& bm) {
  const unsigned stride = static_cast<unsigned>(std::abs(bm.pitch));
  if (bm.pixel_mode == FT_PIXEL_MODE_MONO) return stride >= (bm.width + 7) / 8;
  if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) return stride >= bm.width;
  return true;  // other modes are not read
}

// Coverage of bitmap pixel (x, y), y counted from the top row, whatever way FreeType stored it.
uint8_t Coverage(const FT_Bitmap& bm, unsigned x, unsigned y) {
  const int pitch = bm.pitch;
  const unsigned rowIndex = pitch >= 0 ? y : bm.rows - 1 - y;
  const uint8_t* row =
      bm.buffer + static_cast<size_t>(rowIndex) * static_cast<size_t>(std::abs(pitch));
  if (bm.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return 0;
  if (bm.num_grays > 1 && bm.num_grays != 256) {
    return static_cast<uint8_t>(std::min(row[x] * 255 / (bm.num_grays - 1), 255));
  }
  return row[x];
}

void Blank(GlyphImage& image) {
  image.info.texWidth = image.info.texHeight = 1;
  image.info.left = image.info.top = 0;
  image.rgba.assign(4, 0);
}

bool Fits(const FontRaster& raster, unsigned width, unsigned rows) {
  if (width > kMaxGlyphSide || rows > kMaxGlyphSide) return false;
  const uint64_t texels = uint64_t(PowerOfTwoAtLeast(width)) * uint64_t(PowerOfTwoAtLeast(rows));
  return texels <= raster.texelsLeft;
}

int SetUp(FontRaster& raster, int32_t size) {
  if (FT_Set_Char_Size(raster.face, 0, static_cast<FT_F26Dot6>(size) * 64, 96, 96) != 0) {
    CloseFontRaster(raster);
    return 1;
  }
  const FT_Long n = raster.face->num_glyphs;
  raster.glyphCount = n > 0 ? static_cast<int32_t>(std::min<FT_Long>(n, kMaxFontGlyphs)) : 0;
  raster.texelsLeft = kMaxFontTexels;
  return 0;
}

}  // namespace

FontRaster::~FontRaster() { CloseFontRaster(*this); }

int OpenFontRaster(FontRaster& raster, const std::string& path, int32_t size) {
  CloseFontRaster(raster);
  if (FT_Init_FreeType(&raster.library) != 0) {
    raster.library = nullptr;
    return 1;
  }
  if (FT_New_Face(raster.library, path.c_str(), 0, &raster.face) != 0) {
    raster.face = nullptr;
    CloseFontRaster(raster);
    return 1;
  }
  return SetUp(raster, size);
}

int OpenFontRasterMemory(FontRaster& raster, const uint8_t* data, size_t size, int32_t pointSize) {
  CloseFontRaster(raster);
  if (size > static_cast<size_t>(0x7fffffff)) return 1;  // FT_Long on 32-bit systems
  if (FT_Init_FreeType(&raster.library) != 0) {
    raster.library = nullptr;
    return 1;
  }
  if (FT_New_Memory_Face(raster.library, data, static_cast<FT_Long>(size), 0, &raster.face) != 0) {
    raster.face = nullptr;
    CloseFontRaster(raster);
    return 1;
  }
  return SetUp(raster, pointSize);
}

int RasterizeGlyph(FontRaster& raster, int32_t code, GlyphImage& image) {
  image.info = GlyphInfo();
  image.rgba.clear();
  if (!raster.face || code < 0) return 1;
  // Loaded without rendering first: FreeType then only sizes the bitmap, and one too big for
  // a texture is never rendered (FreeType would allocate up to 4 GiB for it).
  if (FT_Load_Char(raster.face, static_cast<FT_ULong>(code), FT_LOAD_DEFAULT) != 0) return 1;
  const FT_GlyphSlot slot = raster.face->glyph;
  GlyphInfo& g = image.info;
  g.advance = Clamp(slot->advance.x, kMaxAdvance);
  const bool outline = slot->format == FT_GLYPH_FORMAT_OUTLINE;
  if (outline && !Fits(raster, slot->bitmap.width, slot->bitmap.rows)) {
    Blank(image);
    return 0;
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return 1;
  const FT_Bitmap& bm = slot->bitmap;
  if (!Fits(raster, bm.width, bm.rows) || !RowsHoldWidth(bm)) {
    Blank(image);
    return 0;
  }
  g.left = Clamp(slot->bitmap_left, kMaxBearing);
  g.top = Clamp(slot->bitmap_top, kMaxBearing);
  g.texWidth = PowerOfTwoAtLeast(bm.width);
  g.texHeight = PowerOfTwoAtLeast(bm.rows);
  const size_t texels = static_cast<size_t>(g.texWidth) * static_cast<size_t>(g.texHeight);
  raster.texelsLeft -= texels;
  image.rgba.assign(texels * 4, 0);
  if (bm.buffer) {
    for (unsigned y = 0; y < bm.rows; ++y) {
      uint8_t* out = &image.rgba[static_cast<size_t>(g.texHeight - 1 - y) * g.texWidth * 4];
      for (unsigned x = 0; x < bm.width; ++x) {
        out[x * 4 + 0] = out[x * 4 + 1] = out[x * 4 + 2] = 255;
        out[x * 4 + 3] = Coverage(bm, x, y);
      }
    }
  }
  return 0;
}

void RenderFont(RenderedFont& rendered, const std::string& path, int32_t size) {
  rendered = RenderedFont();
  FontRaster raster;
  if (OpenFontRaster(raster, path, size) != 0) return;
  rendered.opened = true;
  rendered.glyphCount = raster.glyphCount;
  rendered.glyphs.reserve(size_t(raster.glyphCount));
  for (int32_t c = 0; c < raster.glyphCount; ++c) {
    GlyphImage image;
    if (RasterizeGlyph(raster, c, image) != 0) return;
    rendered.glyphs.push_back(std::move(image));
  }
  rendered.complete = true;
}

void CloseFontRaster(FontRaster& raster) {
  if (raster.face) FT_Done_Face(raster.face);
  if (raster.library) FT_Done_FreeType(raster.library);
  raster.face = nullptr;
  raster.library = nullptr;
  raster.glyphCount = 0;
  raster.texelsLeft = kMaxFontTexels;
}
