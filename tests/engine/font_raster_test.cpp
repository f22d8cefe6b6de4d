// SPDX-License-Identifier: GPL-3.0-or-later
// The font rasterizer without GL: the real fonts come out exactly as FreeType renders them, and
// missing, garbage, truncated or oversized input fails or blanks without harm.
#include "platform/font_raster.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kVera = std::string(GM_SOURCE_DIR) + "/data/fonts/Vera.ttf";
const std::string kBlackLetter = std::string(GM_SOURCE_DIR) + "/data/fonts/BlackLetter.ttf";

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  uint8_t buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  return bytes;
}

bool ValidImage(const GlyphImage& image) {
  const GlyphInfo& g = image.info;
  const auto pow2 = [](int32_t v) {
    return v > 0 && (v & (v - 1)) == 0 && static_cast<uint32_t>(v) <= kMaxGlyphSide;
  };
  return pow2(g.texWidth) && pow2(g.texHeight) &&
         image.rgba.size() == static_cast<size_t>(g.texWidth) * g.texHeight * 4;
}

// Every code of both game fonts, at both game sizes, against FreeType's own rendering: same
// measures, and each bitmap pixel white with its coverage in alpha, bottom row first, the
// padding transparent black.
TEST(FontRasterTest, GameFontsMatchFreeTypeRenderingPixelForPixel) {
  FT_Library lib;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  for (const auto& [path, size] : {std::pair{kVera, 14}, std::pair{kBlackLetter, 24},
                                   std::pair{kVera, 24}, std::pair{kBlackLetter, 14}}) {
    SCOPED_TRACE(path + " " + std::to_string(size));
    FontRaster raster;
    ASSERT_EQ(OpenFontRaster(raster, path, size), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(lib, path.c_str(), 0, &face), 0);
    ASSERT_EQ(FT_Set_Char_Size(face, 0, size * 64, 96, 96), 0);
    ASSERT_EQ(raster.glyphCount, face->num_glyphs);
    ASSERT_GT(raster.glyphCount, 200);
    GlyphImage image;
    for (int32_t c = 0; c < raster.glyphCount; ++c) {
      ASSERT_EQ(RasterizeGlyph(raster, c, image), 0) << c;
      ASSERT_EQ(FT_Load_Char(face, c, FT_LOAD_RENDER), 0) << c;
      const FT_Bitmap& bm = face->glyph->bitmap;
      ASSERT_EQ(bm.pixel_mode, FT_PIXEL_MODE_GRAY);
      const GlyphInfo& g = image.info;
      ASSERT_TRUE(ValidImage(image)) << c;
      EXPECT_EQ(g.left, face->glyph->bitmap_left) << c;
      EXPECT_EQ(g.top, face->glyph->bitmap_top) << c;
      EXPECT_EQ(g.advance, face->glyph->advance.x) << c;
      ASSERT_GE(g.texWidth, static_cast<int32_t>(bm.width)) << c;
      ASSERT_GE(g.texHeight, static_cast<int32_t>(bm.rows)) << c;
      EXPECT_TRUE(g.texWidth == 1 || g.texWidth / 2 < static_cast<int32_t>(bm.width)) << c;
      EXPECT_TRUE(g.texHeight == 1 || g.texHeight / 2 < static_cast<int32_t>(bm.rows)) << c;
      std::vector<uint8_t> want(image.rgba.size(), 0);
      for (unsigned y = 0; y < bm.rows; ++y) {
        for (unsigned x = 0; x < bm.width; ++x) {
          uint8_t* p = &want[((g.texHeight - 1 - y) * g.texWidth + x) * 4];
          p[0] = p[1] = p[2] = 255;
          p[3] = bm.buffer[y * bm.pitch + x];
        }
      }
      ASSERT_EQ(image.rgba, want) << "code " << c;
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
}

TEST(FontRasterTest, MissingGarbageAndTruncatedFilesFailQuietly) {
  const std::vector<uint8_t> vera = ReadFile(kVera);
  ASSERT_GT(vera.size(), 4096u);
  std::vector<uint8_t> garbage(5000);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 7919 >> 3);
  std::vector<uint8_t> headerOnly(vera.begin(), vera.begin() + 12);
  std::vector<uint8_t> tablesOnly(vera.begin(), vera.begin() + 1000);
  std::vector<uint8_t> half(vera.begin(), vera.begin() + vera.size() / 2);
  const struct {
    const char* name;
    const std::vector<uint8_t>* bytes;
  } cases[] = {
      {"empty", nullptr},
      {"garbage", &garbage},
      {"12-byte header", &headerOnly},
      {"first 1000 bytes", &tablesOnly},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FontRaster raster;
    const uint8_t* data = c.bytes ? c.bytes->data() : nullptr;
    const size_t size = c.bytes ? c.bytes->size() : 0;
    EXPECT_EQ(OpenFontRasterMemory(raster, data, size, 14), 1);
    EXPECT_EQ(raster.face, nullptr);
    EXPECT_EQ(raster.glyphCount, 0);
    GlyphImage image;
    EXPECT_EQ(RasterizeGlyph(raster, 'A', image), 1);  // a closed raster renders nothing
  }

  // Half a file may still open (its table directory is whole); its glyphs then render or fail
  // one by one, and what renders is a sound image.
  FontRaster raster;
  if (OpenFontRasterMemory(raster, half.data(), half.size(), 24) == 0) {
    GlyphImage image;
    for (int32_t c = 0; c < raster.glyphCount; ++c) {
      if (RasterizeGlyph(raster, c, image) == 0) {
        EXPECT_TRUE(ValidImage(image)) << c;
      }
    }
  }

  FontRaster missing;
  EXPECT_EQ(OpenFontRaster(missing, std::string(GM_SOURCE_DIR) + "/no-such-font.ttf", 14), 1);
  EXPECT_EQ(missing.glyphCount, 0);
}

// Glyphs too big for a texture are blanked instead of rendered, and so is whatever would take
// the font past its texel budget; their advances stay, so text still spaces out.
TEST(FontRasterTest, OversizedGlyphsAndFontsAreBlanked) {
  GlyphImage image;
  {
    FontRaster raster;
    ASSERT_EQ(OpenFontRaster(raster, kVera, 1500), 0);  // an em of 2000 pixels
    ASSERT_EQ(RasterizeGlyph(raster, 'W', image), 0);
    EXPECT_EQ(image.info.texWidth, 1);
    EXPECT_EQ(image.info.texHeight, 1);
    EXPECT_EQ(image.info.top, 0);
    EXPECT_EQ(image.rgba, std::vector<uint8_t>(4, 0));
    EXPECT_GT(image.info.advance, 1500 * 64);
    ASSERT_EQ(RasterizeGlyph(raster, '.', image), 0);  // a small glyph of the same size renders
    EXPECT_GT(image.info.texWidth, 1);
  }
  {
    FontRaster raster;
    ASSERT_EQ(OpenFontRaster(raster, kVera, 600), 0);  // about 512 x 1024 texels a letter
    uint64_t texels = 0;
    for (int32_t c = 0; c < raster.glyphCount; ++c) {
      ASSERT_EQ(RasterizeGlyph(raster, c, image), 0);
      texels += static_cast<uint64_t>(image.info.texWidth) * image.info.texHeight;
    }
    EXPECT_LE(texels, kMaxFontTexels + static_cast<uint64_t>(raster.glyphCount));
    ASSERT_EQ(RasterizeGlyph(raster, 'W', image), 0);  // the budget is spent by now
    EXPECT_EQ(image.info.texWidth, 1);
    EXPECT_GT(image.info.advance, 0);
  }
}

}  // namespace
