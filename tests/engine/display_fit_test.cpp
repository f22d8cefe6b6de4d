// SPDX-License-Identifier: GPL-3.0-or-later
// Where the picture sits in a window of another shape: whole, at its own proportions, centred.
#include "engine/display.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(FitPictureTest, KeepsTheProportionsAndCentresWithBars) {
  const struct {
    int32_t aw, ah, w, h;
    PictureRect want;
  } cases[] = {
      {800, 600, 800, 600, {0, 0, 800, 600}},          // the window it opened as
      {800, 600, 1000, 600, {100, 0, 800, 600}},       // wider: bars left and right
      {800, 600, 800, 900, {0, 150, 800, 600}},        // taller: bars above and below
      {800, 600, 1280, 1024, {0, 32, 1280, 960}},      // a 5:4 full screen
      {800, 600, 1920, 1080, {240, 0, 1440, 1080}},    // a 16:9 full screen
      {1280, 720, 800, 600, {0, 75, 800, 450}},        // a wide choice keeps its width
      {800, 600, 801, 600, {0, 0, 800, 600}},          // an odd pixel left over goes right
      {800, 600, 1, 1, {0, 0, 1, 1}},                  // a one-pixel window
      {800, 600, 0, 0, {0, 0, 0, 0}},                  // a minimised window
      {800, 600, -5, 40, {0, 20, 0, 0}},               // a nonsense size is no size
      {0, 0, 640, 400, {0, 0, 640, 400}},              // no proportions known: the whole area
      {800, 600, INT_MAX, INT_MAX, {0, 268435456, INT_MAX, 1610612735}},  // no overflow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.aw) + ":" + std::to_string(c.ah) + " in " + std::to_string(c.w) +
                 "x" + std::to_string(c.h));
    const PictureRect r = FitPicture(c.aw, c.ah, c.w, c.h);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.width, c.want.width);
    EXPECT_EQ(r.height, c.want.height);
  }
}

}  // namespace
