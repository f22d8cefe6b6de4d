// SPDX-License-Identifier: GPL-3.0-or-later
// Row unfiltering against a plain byte-by-byte reference, for every pixel size and filter mix.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "engine/png.h"
#include "engine/png_unfilter_wide.h"

namespace {

int ReferencePaeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  if (pb <= pc) return b;
  return c;
}

// rows: count rows of rowBytes, filter byte first; the row above the first is zeros.
void ReferenceUnfilter(std::vector<uint8_t>& rows, size_t rowBytes, size_t count, size_t bpp) {
  const size_t length = rowBytes - 1;
  for (size_t r = 0; r < count; ++r) {
    uint8_t* row = &rows[r * rowBytes + 1];
    const uint8_t* above = r > 0 ? &rows[(r - 1) * rowBytes + 1] : nullptr;
    const int filter = row[-1];
    for (size_t i = 0; i < length; ++i) {
      const int a = i >= bpp ? row[i - bpp] : 0;
      const int b = above ? above[i] : 0;
      const int c = (above && i >= bpp) ? above[i - bpp] : 0;
      int predicted = 0;
      if (filter == 1) predicted = a;
      if (filter == 2) predicted = b;
      if (filter == 3) predicted = (a + b) / 2;
      if (filter == 4) predicted = ReferencePaeth(a, b, c);
      row[i] = uint8_t(row[i] + predicted);
    }
  }
}

// Unfilters `rows` in place, into rows of their own going down, and going up (as pictures
// stored bottom row first are written), and holds each to the reference.
void ExpectAsReference(const std::vector<uint8_t>& rows, size_t rowBytes, uint32_t count,
                       uint32_t bpp) {
  std::vector<uint8_t> want = rows;
  ReferenceUnfilter(want, rowBytes, count, bpp);
  const std::vector<uint8_t> zeros(rowBytes, 0);
  const size_t length = rowBytes - 1;
  for (int layout = 0; layout < 3; ++layout) {
    std::vector<uint8_t> in = rows;
    std::vector<uint8_t> apart(length * count + 1, 0xAB);
    uint8_t* out = layout == 0 ? in.data() + 1 : apart.data();
    ptrdiff_t stride = layout == 0 ? ptrdiff_t(rowBytes) : ptrdiff_t(length);
    if (layout == 2) {
      out = apart.data() + length * (count - 1);
      stride = -stride;
    }
    ASSERT_EQ(PngUnfilterRows(in.data(), rowBytes, out, stride, count, zeros.data(), bpp), -1);
    for (uint32_t r = 0; r < count; ++r) {
      const uint8_t* got = layout == 0 ? in.data() + r * rowBytes + 1 : out + r * stride;
      const uint8_t* expected = &want[r * rowBytes + 1];
      ASSERT_EQ(std::vector<uint8_t>(got, got + length),
                std::vector<uint8_t>(expected, expected + length))
          << "layout " << layout << " row " << r;
    }
    EXPECT_EQ(apart.back(), 0xAB) << "nothing written past the rows";
  }
}

TEST(PngUnfilter, MatchesReferenceForEveryPixelSizeAndFilterMix) {
  std::mt19937 random(1234);
  // With and without the eight-row AVX2 wavefront (where the processor has it).
  for (bool wide : {true, false}) {
    PngAllowWideUnfilter(wide);
    for (uint32_t bpp : {1u, 2u, 3u, 4u, 6u, 8u}) {
      // Narrow rows, and rows long enough for the eight-row wavefront (64 pixels and up).
      for (size_t width : {1, 5, 9, 13, 17, 21, 64, 67, 130}) {
        for (uint32_t count = 1; count <= 17; ++count) {
          // Narrow sample ranges make Paeth ties (left, then above, then up-left) common.
          for (int range : {4, 256}) {
            SCOPED_TRACE(testing::Message() << (wide ? "wide" : "plain") << " bpp " << bpp
                                            << " width " << width << " rows " << count
                                            << " range " << range);
            const size_t rowBytes = width * bpp + 1;
            std::vector<uint8_t> rows(rowBytes * count);
            for (size_t i = 0; i < rows.size(); ++i) rows[i] = uint8_t(random() % range);
            for (uint32_t r = 0; r < count; ++r) rows[r * rowBytes] = uint8_t(random() % 5);
            ExpectAsReference(rows, rowBytes, count, bpp);
            if (HasFatalFailure()) {
              PngAllowWideUnfilter(true);
              return;
            }
          }
        }
      }
    }
  }
  PngAllowWideUnfilter(true);
}

TEST(PngUnfilter, UnknownFilterTypeAnywhereFails) {
  for (uint32_t bad = 0; bad < 6; ++bad) {
    const size_t rowBytes = 4 * 3 + 1;
    std::vector<uint8_t> rows(rowBytes * 6, 1);
    for (uint32_t r = 0; r < 6; ++r) rows[r * rowBytes] = r == bad ? 5 : 4;
    const std::vector<uint8_t> zeros(rowBytes, 0);
    EXPECT_EQ(PngUnfilterRows(rows.data(), rowBytes, rows.data() + 1, ptrdiff_t(rowBytes), 6,
                              zeros.data(), 4),
              0)
        << "row " << bad;
  }
}

}  // namespace
