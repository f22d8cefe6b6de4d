// SPDX-License-Identifier: GPL-3.0-or-later
// Text measures on hand-made glyph tables: rounding after every character, texture heights,
// and bytes the font has no glyph for.
#include "platform/font.h"

#include <gtest/gtest.h>

namespace {

// Glyphs 0..count-1; glyph c = 'A' + i gets the given advance (1/64 px), top and texture height.
BitmapFont MakeFont(int count) {
  BitmapFont f;
  f.glyphCount = count;
  f.glyphs.assign(count, GlyphInfo());
  f.maxTop = 10;
  return f;
}

TEST(FontMeasureTest, WidthRoundsAfterEveryCharacterTiesToEven) {
  BitmapFont f = MakeFont(128);
  f.glyphs['a'].advance = 96;   // 1.5 px
  f.glyphs['b'].advance = 160;  // 2.5 px
  f.glyphs['c'].advance = 448;  // 7 px
  const struct {
    const char* text;
    int width;
  } cases[] = {
      {"", 0},
      {"a", 2},     // round(1.5) = 2
      {"aa", 4},    // round(2 + 1.5) = 4, where round(3.0) would be 3
      {"b", 2},     // round(2.5) = 2, ties to even
      {"ab", 4},    // round(2 + 2.5) = 4
      {"ccc", 21},
  };
  for (const auto& c : cases) EXPECT_EQ(TextWidth(f, c.text), c.width) << c.text;
}

TEST(FontMeasureTest, HeightReachesTheBottomOfTheGlyphTextures) {
  BitmapFont f = MakeFont(128);
  f.glyphs['x'].top = 10;  // a glyph as tall as the font's ascent...
  f.glyphs['x'].texHeight = 16;  // ...in a padded texture
  f.glyphs['g'].top = 7;
  f.glyphs['g'].texHeight = 16;
  EXPECT_EQ(TextHeight(f, ""), 10);
  EXPECT_EQ(TextHeight(f, "x"), 16);
  EXPECT_EQ(TextHeight(f, "xg"), 19);  // 10 - 7 + 16
}

TEST(FontMeasureTest, BytesWithoutAGlyphAreSkipped) {
  BitmapFont f = MakeFont(100);  // fewer glyphs than byte values
  f.glyphs['A'].advance = 640;
  f.glyphs['A'].texHeight = 8;
  f.glyphs['A'].top = 10;
  std::string text = "A";
  text += static_cast<char>(200);
  text += static_cast<char>(255);
  text += 'A';
  EXPECT_EQ(TextWidth(f, text), 20);
  EXPECT_EQ(TextHeight(f, text), 10);

  const BitmapFont empty;
  EXPECT_EQ(TextWidth(empty, "hello"), 0);
  EXPECT_EQ(TextHeight(empty, "hello"), 0);
}

}  // namespace
