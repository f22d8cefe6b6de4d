// SPDX-License-Identifier: GPL-3.0-or-later
// The random source: range, repeatability under a seed, and an even spread of whole numbers.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/random.h"

namespace {

TEST(Random, SameSeedSameSequenceAndAlwaysBelowOne) {
  SeedRandom(1234.5);
  double first[20];
  for (double& x : first) {
    x = Rnd();
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
  }
  SeedRandom(1234.5);
  for (double x : first) EXPECT_EQ(Rnd(), x);
  SeedRandom(1234.25);  // seeds that differ only in the fraction still differ
  EXPECT_NE(Rnd(), first[0]);
}

TEST(Random, FloorGivesEveryWholeNumberEvenly) {
  SeedRandom(42);
  int counts[6] = {};
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) {
    const int k = static_cast<int>(std::floor(Rnd() * 6));
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 6);
    ++counts[k];
  }
  for (int c : counts) EXPECT_NEAR(c, draws / 6, draws / 60);
}

}  // namespace
