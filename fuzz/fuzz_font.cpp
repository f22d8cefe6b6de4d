// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the font rasterizer on any bytes taken as a font file, at the game's two sizes,
// and the promise that every glyph image it returns can be uploaded and placed without a check.
#include "platform/font_raster.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The game's text is bytes, so codes past this are the same work on other glyphs; a face that
// claims 65536 glyphs would otherwise spend seconds on every input.
constexpr int32_t kFuzzCodes = 384;

bool PowerOfTwoUpTo(int32_t v, uint32_t limit) {
  return v > 0 && (v & (v - 1)) == 0 && static_cast<uint32_t>(v) <= limit;
}

void Check(const uint8_t* data, size_t size, int32_t pointSize) {
  FontRaster raster;
  if (OpenFontRasterMemory(raster, data, size, pointSize) != 0) {
    if (raster.face || raster.library || raster.glyphCount != 0) __builtin_trap();
    return;
  }
  if (raster.glyphCount < 0 || raster.glyphCount > kMaxFontGlyphs) __builtin_trap();
  const int32_t codes = raster.glyphCount < kFuzzCodes ? raster.glyphCount : kFuzzCodes;
  GlyphImage image;
  for (int32_t c = 0; c < codes; ++c) {
    if (RasterizeGlyph(raster, c, image) != 0) break;  // as the game stops
    const GlyphInfo& g = image.info;
    if (!PowerOfTwoUpTo(g.texWidth, kMaxGlyphSide) || !PowerOfTwoUpTo(g.texHeight, kMaxGlyphSide)) {
      __builtin_trap();
    }
    if (image.rgba.size() != static_cast<size_t>(g.texWidth) * g.texHeight * 4) __builtin_trap();
    if (std::abs(g.left) > (1 << 16) || std::abs(g.top) > (1 << 16)) __builtin_trap();
    // Touch the corners the upload reads, so a short image shows up under the sanitizer.
    volatile uint8_t sink = image.rgba.front();
    sink = image.rgba.back();
    (void)sink;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check(data, size, 14);  // Vera, in-game text
  Check(data, size, 24);  // BlackLetter, menus and overlays
  return 0;
}
