// SPDX-License-Identifier: GPL-3.0-or-later
// Ramps: step counts, the four end modes, and one step per frame.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/frame_counter.h"
#include "engine/math/ramp.h"

namespace {

// Runs n frames, collecting the value of each.
std::vector<float> RunFrames(Ramp& r, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) {
    FrameCounter += 1;
    out.push_back(Value(r));
  }
  return out;
}

TEST(Ramp, NewRampStaysAtTheEnd) {
  Ramp r;
  EXPECT_EQ(r.mode, 3);
  EXPECT_EQ(r.steps, 0);
  EXPECT_EQ(RunFrames(r, 2), (std::vector<float>{0, 0}));
}

TEST(Ramp, ConstantSpeedRestartsInModeTwo) {
  Ramp r;
  ::Setup(r, 0, 10, 1, 1, 2);
  EXPECT_EQ(RampAccel(r), 0.0f);
  EXPECT_EQ(r.steps, 10);
  EXPECT_EQ(r.value, 0.0f);
  EXPECT_EQ(RunFrames(r, 13), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2}));
}

TEST(Ramp, EndModesTurnBackRestartOrStay) {
  struct Case {
    int mode;
    float from, to, fromSpeed, toSpeed;  // after the first run's end
  } cases[] = {
      {0, 10, 0, -1, -3},  // back, speeds kept in order (signed for the way down)
      {1, 10, 0, -3, -1},  // back, speeds exchanged
      {2, 0, 10, 1, 3},
      {3, 0, 10, 1, 3},
  };
  for (const Case& c : cases) {
    Ramp r;
    ::Setup(r, 0, 10, 1, 3, c.mode);
    EXPECT_FLOAT_EQ(RampAccel(r), 0.4f);  // (9 - 1) / 20
    EXPECT_EQ(r.steps, 5);
    RunFrames(r, 6);  // five steps, then the end
    EXPECT_EQ(RampFrom(r), c.from) << c.mode;
    EXPECT_EQ(RampTo(r), c.to) << c.mode;
    EXPECT_EQ(RampFromSpeed(r), c.fromSpeed) << c.mode;
    EXPECT_EQ(RampToSpeed(r), c.toSpeed) << c.mode;
    const float expected = c.mode == 2 ? 0.0f : 10.0f;
    EXPECT_EQ(RampValue(r), expected) << c.mode;
  }
}

TEST(Ramp, DownhillTakesTheSignOfTheWay) {
  Ramp r;
  ::Setup(r, 5, 1, 2, 2);
  EXPECT_EQ(RampSpeed(r), -2.0f);
  EXPECT_EQ(r.steps, 2);
  EXPECT_EQ(RunFrames(r, 3), (std::vector<float>{3, 1, 1}));
  EXPECT_EQ(Progress(r), 1.0f);
}

TEST(Ramp, StepsOncePerFrameUnlessForced) {
  Ramp r;
  ::Setup(r, 0, 4, 1, 1);
  FrameCounter += 1;
  EXPECT_EQ(Value(r), 1.0f);
  EXPECT_EQ(Value(r), 1.0f);
  Advance(r, true);
  EXPECT_EQ(RampValue(r), 2.0f);
  EXPECT_EQ(Progress(r), 0.5f);
  Retarget(r, 0);  // from 2 back to 0 at the present speed
  EXPECT_EQ(RampSpeed(r), -1.0f);
  EXPECT_EQ(r.steps, 2);
}

TEST(Ramp, NoDistanceGivesNoStepsAndNoNan) {
  for (float speed : {0.0f, 1.0f}) {
    Ramp r;
    ::Setup(r, 3, 3, speed, speed, 2);
    EXPECT_EQ(r.steps, 0);
    EXPECT_FALSE(std::isnan(RampAccel(r)));
    EXPECT_EQ(RunFrames(r, 2), (std::vector<float>{3, 3}));
    EXPECT_EQ(Progress(r), 1.0f);
  }
}

}  // namespace
