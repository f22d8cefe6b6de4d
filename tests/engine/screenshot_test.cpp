// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshot files: libpng's bytes read back through the game's own decoder, and their names.
#include "platform/screenshot.h"

#include "engine/png.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each size is filled with a pattern, encoded to PNG, and read back twice: its size through
// PngGetSizeFromMemory and its pixels through DecodePng. The sizes include single-pixel, odd and
// 1000-wide pictures.
TEST(ScreenshotTest, EncodedPicturesDecodeToTheSamePixels) {
  const struct {
    uint32_t w, h;
  } sizes[] = {{1, 1}, {3, 2}, {800, 600}, {1000, 7}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    std::vector<uint8_t> rgb(static_cast<size_t>(s.w) * s.h * 3);
    // Within a pixel the three bytes step by 7, so a swapped channel changes the count below, and
    // the i / 3 term shifts the pattern from pixel to pixel.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7 + i / 3);
    const std::string png = EncodePngRgb(s.w, s.h, rgb.data());
    ASSERT_FALSE(png.empty());
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(png.data());
    uint32_t w = 0, h = 0;
    // The test takes -1 as PngGetSizeFromMemory's success value, with w and h filled in.
    ASSERT_EQ(PngGetSizeFromMemory(bytes, png.size(), w, h), -1);
    EXPECT_EQ(w, s.w);
    EXPECT_EQ(h, s.h);
    uint8_t* pixels = DecodePng(bytes, png.size(), 3);  // bottom row first, R, G, B, A
    ASSERT_NE(pixels, nullptr);
    size_t differ = 0;
    for (uint32_t y = 0; y < s.h; ++y)
      for (uint32_t x = 0; x < s.w; ++x)
        for (int c = 0; c < 3; ++c)
          differ += pixels[((static_cast<size_t>(s.h) - 1 - y) * s.w + x) * 4 + c] !=
                    rgb[(static_cast<size_t>(y) * s.w + x) * 3 + c];
    FreePng(pixels);
    EXPECT_EQ(differ, 0u);
  }
}

// A zero side or a null pixel pointer gives an empty string, and so does a width of 100000, so the
// encoder never reads past the single pixel it was handed.
TEST(ScreenshotTest, SizesNoFileCanHoldAreRefused) {
  const uint8_t pixel[3] = {1, 2, 3};
  EXPECT_EQ(EncodePngRgb(0, 1, pixel), "");
  EXPECT_EQ(EncodePngRgb(1, 0, pixel), "");
  EXPECT_EQ(EncodePngRgb(1, 1, nullptr), "");
  EXPECT_EQ(EncodePngRgb(100000, 1, pixel), "");  // bigger than any display; never read past
}

TEST(ScreenshotTest, NamesSortByDateAndTime) {
  // tm_year counts from 1900 and tm_mon from 0, so this is the second of January; each field below
  // ten is written with a leading zero.
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 2;
  when.tm_hour = 3;
  when.tm_min = 4;
  when.tm_sec = 5;
  EXPECT_EQ(ScreenshotName(when), "ghoulmarch-2026-01-02_03-04-05");
}

}  // namespace
