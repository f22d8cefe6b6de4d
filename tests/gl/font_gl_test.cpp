// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmap fonts from the game's two real TrueType files, drawn and read back.
#include "gl_window.h"

#include "platform/font.h"
#include "platform/render.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <GL/gl.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

const std::string kVera = std::string(GM_SOURCE_DIR) + "/data/fonts/Vera.ttf";
const std::string kBlackLetter = std::string(GM_SOURCE_DIR) + "/data/fonts/BlackLetter.ttf";

class FontGl : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenTestWindow()) << "these tests need a display"; }
};

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive; right < 0: empty
};

// The lit pixels of the window (anything not black), and the colours they hold.
Box LitBox(bool* onlyRed = nullptr) {
  Box b;
  const std::vector<Rgba> px = ReadArea(0, 0, 640, 480);
  if (onlyRed) *onlyRed = true;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Rgba& p = px[static_cast<size_t>(y) * 640 + x];
      if (p.r == 0 && p.g == 0 && p.b == 0) continue;
      if (onlyRed && (p.g != 0 || p.b != 0)) *onlyRed = false;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

Box Print(const BitmapFont& font, float x, float y, float scale, const std::string& text,
          const Color4& colour, bool* onlyRed = nullptr) {
  ClearTo(0, 0, 0);
  Begin2D();
  PrintText(font, x, y, scale, text, colour);
  End2D();
  return LitBox(onlyRed);
}

bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

TEST_F(FontGl, LoadsEveryGlyphIntoPowerOfTwoTextures) {
  FT_Library lib;
  FT_Face face;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  for (const auto& [path, size] : {std::pair{kVera, 14}, std::pair{kBlackLetter, 24}}) {
    SCOPED_TRACE(path);
    BitmapFont font;
    ASSERT_EQ(LoadFont(font, path, size), 0);
    ASSERT_EQ(FT_New_Face(lib, path.c_str(), 0, &face), 0);
    FT_Set_Char_Size(face, 0, size * 64, 96, 96);
    EXPECT_EQ(font.glyphCount, face->num_glyphs);
    EXPECT_NE(font.listBase, 0u);
    int maxTop = 0;
    for (int c = 0; c < font.glyphCount; ++c) {
      ASSERT_EQ(FT_Load_Char(face, c, FT_LOAD_RENDER), 0);
      const GlyphInfo& g = font.glyphs[c];
      const int w = static_cast<int>(face->glyph->bitmap.width);
      const int h = static_cast<int>(face->glyph->bitmap.rows);
      // The smallest power of two that holds the bitmap: 5 x 9 would get 8 x 16.
      EXPECT_TRUE(PowerOfTwo(g.texWidth) && g.texWidth >= w && (g.texWidth == 1 || g.texWidth / 2 < w)) << c;
      EXPECT_TRUE(PowerOfTwo(g.texHeight) && g.texHeight >= h && (g.texHeight == 1 || g.texHeight / 2 < h)) << c;
      EXPECT_EQ(g.top, face->glyph->bitmap_top);
      EXPECT_EQ(g.advance, face->glyph->advance.x);
      maxTop = std::max(maxTop, g.top);
      EXPECT_TRUE(glIsTexture(font.textures[c])) << c;
    }
    EXPECT_EQ(font.maxTop, maxTop);
    FT_Done_Face(face);
    FreeFont(font);
  }
  FT_Done_FreeType(lib);
  BitmapFont missing;
  EXPECT_EQ(LoadFont(missing, std::string(GM_SOURCE_DIR) + "/no-such-font.ttf", 14), 1);
  EXPECT_EQ(missing.glyphCount, 0);
}

TEST_F(FontGl, TextLandsWhereItsMeasuresSay) {
  BitmapFont font;
  ASSERT_EQ(LoadFont(font, kVera, 14), 0);
  const std::string text = "Hunt Them";
  const int w = TextWidth(font, text), h = TextHeight(font, text);
  const double unit = 640.0 / 639.0;  // pixels per 2D unit

  bool onlyRed = false;
  const Box b = Print(font, 10, 20, 1.0f, text, Color4(1, 0, 0, 1), &onlyRed);
  ASSERT_GE(b.right, 0) << "nothing drawn";
  EXPECT_TRUE(onlyRed);  // the colour tints the white glyphs
  EXPECT_GE(b.left, 10);
  EXPECT_LE(b.left, 10 + 3);
  EXPECT_GE(b.top, 20);
  EXPECT_LE(b.right, static_cast<int>((10 + w) * unit) + 1);
  EXPECT_GE(b.right, static_cast<int>((10 + w) * unit) - 4);
  EXPECT_LE(b.bottom, static_cast<int>((20 + h) * unit) + 1);
  // No letter of the text descends: they all stand on the baseline, maxTop below y, and "H"
  // reaches up to it from there by its own top.
  EXPECT_NEAR(b.bottom + 1, static_cast<int>((20 + font.maxTop) * unit), 1);
  EXPECT_NEAR(b.top, static_cast<int>((20 + font.maxTop - font.glyphs['H'].top) * unit), 1);

  // At scale 2 the baseline drops to y + 2 maxTop and the advances double.
  const Box one = Print(font, 10, 20, 1.0f, "HH", Color4(1, 1, 1, 1));
  const Box big = Print(font, 10, 20, 2.0f, "HH", Color4(1, 1, 1, 1));
  EXPECT_NEAR(big.bottom + 1, static_cast<int>((20 + 2 * font.maxTop) * unit), 2);
  EXPECT_NEAR(big.right - big.left + 1, 2 * (one.right - one.left + 1), 3);

  // A colour with no alpha leaves nothing: modulated coverage falls under the alpha test.
  EXPECT_LT(Print(font, 10, 20, 1.0f, text, Color4(1, 1, 1, 0)).right, 0);
  FreeFont(font);
}

TEST_F(FontGl, BytesWithoutAGlyphDrawNothing) {
  BitmapFont font;
  ASSERT_EQ(LoadFont(font, kBlackLetter, 24), 0);
  BitmapFont small = font;  // the same lists, as if the file had only 100 glyphs
  small.glyphCount = 100;
  const Box plain = Print(small, 10, 20, 1.0f, "AB", Color4(1, 1, 1, 1));
  const Box withStray = Print(small, 10, 20, 1.0f, std::string("A\xC8\xFF") + "B", Color4(1, 1, 1, 1));
  EXPECT_EQ(withStray.left, plain.left);
  EXPECT_EQ(withStray.right, plain.right);
  EXPECT_EQ(withStray.bottom, plain.bottom);
  EXPECT_EQ(TextWidth(small, std::string("A\xC8") + "B"), TextWidth(small, "AB"));
  FreeFont(font);
}

TEST_F(FontGl, ReloadingAndFreeingReleaseListsAndTextures) {
  BitmapFont font;
  ASSERT_EQ(LoadFont(font, kVera, 14), 0);
  const uint32_t firstBase = font.listBase;
  const int firstCount = font.glyphCount;
  const std::vector<uint32_t> firstTextures = font.textures;

  ASSERT_EQ(LoadFont(font, kBlackLetter, 24), 0);
  const std::set<uint32_t> now(font.textures.begin(), font.textures.end());
  for (uint32_t t : firstTextures) {
    if (!now.count(t)) {
      EXPECT_FALSE(glIsTexture(t)) << t;
    }
  }
  for (int c = 0; c < firstCount; ++c) {
    const uint32_t list = firstBase + c;
    const bool reused = list >= font.listBase && list < font.listBase + font.glyphCount;
    if (!reused) {
      EXPECT_FALSE(glIsList(list)) << list;
    }
  }

  const uint32_t base = font.listBase;
  const uint32_t someTexture = font.textures['A'];
  FreeFont(font);
  EXPECT_FALSE(glIsList(base));
  EXPECT_FALSE(glIsTexture(someTexture));
  EXPECT_EQ(font.listBase, 0u);
  EXPECT_EQ(font.glyphCount, 0);
  EXPECT_EQ(font.maxTop, 0);
  EXPECT_TRUE(font.glyphs.empty());
  // An empty font prints nothing and does not touch GL state it does not own.
  EXPECT_LT(Print(font, 10, 20, 1.0f, "empty", Color4(1, 1, 1, 1)).right, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
