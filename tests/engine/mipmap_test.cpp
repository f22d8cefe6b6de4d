// SPDX-License-Identifier: GPL-3.0-or-later
// Mipmap levels made on the CPU: their shapes and the rounding of each average.
#include "engine/mipmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Mipmap, LevelsHalveEachSideDownToOnePixelAndOnlyForPowersOfTwo) {
  const struct {
    uint32_t width, height;
    std::vector<std::pair<uint32_t, uint32_t>> levels;
  } cases[] = {
      {1, 1, {}},
      {2, 2, {{1, 1}}},
      {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
      {1, 4, {{1, 2}, {1, 1}}},
      {3, 4, {}},  // GLU's to scale first
      {0, 4, {}},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> pixels(size_t(c.width) * c.height * 4, 7);
    const std::vector<MipLevel> levels = MipmapLevels(pixels.data(), c.width, c.height);
    ASSERT_EQ(levels.size(), c.levels.size()) << c.width << "x" << c.height;
    for (size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(levels[i].width, c.levels[i].first);
      EXPECT_EQ(levels[i].height, c.levels[i].second);
      EXPECT_EQ(levels[i].rgba, std::vector<uint8_t>(size_t(levels[i].width) * levels[i].height * 4, 7));
    }
  }
}

TEST(Mipmap, SquaresRoundTheirFourSumAndRowsTheirPairSum) {
  // 2 x 2, channel by channel: sums 10, 3, 1020 and 0.
  const uint8_t square[16] = {1, 0, 255, 0, 2, 1, 255, 0, 3, 1, 255, 0, 4, 1, 255, 0};
  const std::vector<MipLevel> a = MipmapLevels(square, 2, 2);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].rgba, (std::vector<uint8_t>{3, 1, 255, 0}));  // (10+2)/4, (3+2)/4, (1020+2)/4
  // 2 x 1 and 1 x 2: (a + b) / 2 cut down, as GLU does, whichever way the pair lies.
  const uint8_t pair[8] = {1, 2, 254, 0, 4, 2, 255, 3};
  for (uint32_t w : {2u, 1u}) {
    const std::vector<MipLevel> b = MipmapLevels(pair, w, 3 - w);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].rgba, (std::vector<uint8_t>{2, 2, 254, 1}));
  }
}

}  // namespace
