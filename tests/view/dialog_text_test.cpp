// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog box's text lines: placed from the first line's height, 26 pixels apart.
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/font.h"
#include "view/draw_dialog.h"

namespace {

TEST(DialogTextTest, LinesFollowTheFirstAtAnEvenTwentySixPixels) {
  // "a" sits on the baseline; "g" hangs 6 pixels below it, so lines with one are taller.
  BitmapFont font;
  font.glyphCount = 128;
  font.glyphs.assign(128, GlyphInfo());
  font.maxTop = 10;
  font.glyphs['a'].top = 8;
  font.glyphs['a'].texHeight = 8;
  font.glyphs['g'].top = 8;
  font.glyphs['g'].texHeight = 16;
  ASSERT_LT(TextHeight(font, "aaa"), TextHeight(font, "ggg"));
  for (const char* first : {"aaa", "ggg"}) {
    SCOPED_TRACE(first);
    DialogLine line;
    line.textLines = {first, "ggg", "aaa", "gag"};
    const float top = DialogTextTop(font, line, 240.0f, 0);
    EXPECT_FLOAT_EQ(top, 240.0f - TextHeight(font, first) / 2.0f);
    for (std::size_t i = 1; i < line.textLines.size(); ++i)
      EXPECT_FLOAT_EQ(DialogTextTop(font, line, 240.0f, i) - DialogTextTop(font, line, 240.0f, i - 1),
                      26.0f);
  }
}

}  // namespace
