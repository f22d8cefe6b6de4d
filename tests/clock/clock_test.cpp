// SPDX-License-Identifier: GPL-3.0-or-later
// Game clocks under a fake timer: steps, direction changes, parents, alarms, pausing.
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/timer.h"
#include "fake_timer.h"

namespace {

using gm_test::FakeTime;

// Installs the fake timer at an arbitrary non-zero reading; every Frame() is one game frame.
class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gm_test::InstallFakeTimer(5000.0);
  }
  void TearDown() override { gm_test::RemoveFakeTimer(); }

  static void Frame(double seconds) {
    FakeTime() += seconds;
    NextFrame();
  }
};

TEST_F(ClockTest, NewClockRunsForwardFromZeroAndMovesOncePerFrame) {
  GameClock c;
  EXPECT_EQ(IsRunning(c), 1);
  EXPECT_EQ(Time(c), 0.0);
  FakeTime() += 3.0;  // the timer moves, but no new frame has begun
  EXPECT_EQ(Time(c), 0.0);
  Frame(0.25);
  EXPECT_EQ(Time(c), 3.25);
  FakeTime() += 1.0;
  EXPECT_EQ(Time(c), 3.25);
  EXPECT_EQ(Delta(c), 0.0) << "the time moved from 0, which does not renew the step";
}

TEST_F(ClockTest, DeltaIsTheFrameStep) {
  GameClock c;
  Set(c, 0, 0, 100, SetBoth);
  for (int i = 0; i < 3; ++i) {
    Frame(0.25);
    EXPECT_EQ(Delta(c), 0.25);
  }
  EXPECT_EQ(Time(c), 100.75);
  Frame(0.5);
  EXPECT_EQ(Delta(c), 0.5);
  EXPECT_EQ(Delta(c), 0.5);
  // A clock read only every other frame steps over both frames at once.
  Frame(0.25);
  Frame(0.25);
  EXPECT_EQ(Delta(c), 0.5);
}

TEST_F(ClockTest, DeltaIsNotRenewedWhileThePreviousTimeRoundsToZero) {
  GameClock c;
  Set(c, 0, 0, 100, SetBoth);
  Frame(0.25);
  ASSERT_EQ(Delta(c), 0.25);
  Set(c, 0, 0, 0, SetBoth);
  // Previous times 0, 0.125, 0.25, 0.375 and 0.5 all round to 0 (0.5 ties to even), so the old
  // step stays; from previous 0.625 (rounds to 1) the step is the real one.
  const double expected[] = {0.25, 0.25, 0.25, 0.25, 0.25, 0.125, 0.125};
  for (double d : expected) {
    Frame(0.125);
    EXPECT_EQ(Delta(c), d) << "at time " << Time(c);
  }
}

TEST_F(ClockTest, ChangesMidFrameShowInTheSameFrame) {
  GameClock c;
  Frame(1.0);
  EXPECT_EQ(Time(c), 1.0);
  Set(c, 0, 1, 0.5, SetCurrent);  // one minute and a half second
  EXPECT_EQ(Time(c), 60.5);
  Frame(0.5);
  EXPECT_EQ(Time(c), 61.0);
  Add(c, 1, 0, 0, SetCurrent);
  EXPECT_EQ(Time(c), 3661.0);
}

TEST_F(ClockTest, StopAndStartResumeWithoutAJump) {
  GameClock c;
  Frame(2.0);
  EXPECT_EQ(Time(c), 2.0);
  Stop(c);
  EXPECT_EQ(IsRunning(c), 0);
  Frame(1.0);
  EXPECT_EQ(Time(c), 2.0);
  Start(c, 1);
  Frame(0.25);
  EXPECT_EQ(Time(c), 2.25);

  TogglePause(c);
  EXPECT_EQ(IsRunning(c), 0);
  Frame(5.0);
  EXPECT_EQ(Time(c), 2.25);
  TogglePause(c);
  EXPECT_EQ(IsRunning(c), 1);
  Frame(0.5);
  EXPECT_EQ(Time(c), 2.75);
}

TEST_F(ClockTest, BackwardCountdownRingsForOneFrameAndStaysLatched) {
  GameClock c;
  Set(c, 0, 0, 10, SetBoth);
  Set(c, 0, 0, 0, SetAlarm);
  Start(c, 0);
  const double times[] = {7.5, 5.0, 2.5};
  for (double t : times) {
    Frame(2.5);
    EXPECT_EQ(Time(c), t);
    EXPECT_EQ(AlarmRang(c), 0);
    EXPECT_EQ(AlarmLatched(c), 0);
  }
  Frame(2.5);
  EXPECT_EQ(Time(c), 0.0);
  EXPECT_EQ(AlarmRang(c), 1);
  EXPECT_EQ(AlarmRang(c), 1);  // for the whole frame
  Frame(2.5);
  EXPECT_EQ(Time(c), -2.5);
  EXPECT_EQ(AlarmRang(c), 0);
  EXPECT_EQ(AlarmLatched(c), 1);

  // Re-arming with the same value rings again in the next frame the condition holds.
  Set(c, 0, 0, 0, SetAlarm);
  EXPECT_EQ(AlarmLatched(c), 0);
  Frame(1.0);
  EXPECT_EQ(AlarmRang(c), 1);

  // Restart returns to the start value and clears the latch.
  Set(c, 0, 0, 0, Restart);
  EXPECT_EQ(Time(c), 10.0);
  Frame(1.0);
  EXPECT_EQ(AlarmLatched(c), 0);
  EXPECT_EQ(Time(c), 9.0);
}

TEST_F(ClockTest, AlarmEqualToStartNeverRings) {
  GameClock c;
  Set(c, 0, 0, 5, SetBoth);
  Set(c, 0, 0, 5, SetAlarm);
  for (int i = 0; i < 6; ++i) {
    Frame(1.0);
    EXPECT_EQ(AlarmRang(c), 0);
  }
  EXPECT_EQ(AlarmLatched(c), 0);
}

TEST_F(ClockTest, PeriodicTickAsTheFrameLoopPacesItself) {
  GameClock pacer;
  Set(pacer, 0, 0, 0.5, SetAlarm);
  int rings = 0;
  for (int i = 0; i < 8; ++i) {
    Frame(0.25);
    if (AlarmRang(pacer)) {
      ++rings;
      Set(pacer, 0, 0, 0, SetCurrent);
      Set(pacer, 0, 0, 0.5, SetAlarm);
    }
  }
  EXPECT_EQ(rings, 4);
}

TEST_F(ClockTest, ChildOfABackwardParentStillRunsForward) {
  GameClock parent;
  Set(parent, 0, 0, 100, SetBoth);
  Start(parent, 0);
  GameClock child;
  SetParent(child, &parent);
  Frame(1.0);
  EXPECT_EQ(Time(parent), 99.0);
  const double t0 = Time(child);
  Frame(1.0);
  EXPECT_EQ(Time(child), t0 + 1.0);
  Frame(0.5);
  EXPECT_EQ(Time(child), t0 + 1.5);

  // The parent turns round: the child keeps its time and carries on forward.
  Start(parent, 1);
  Frame(0.25);
  EXPECT_EQ(Time(parent), 97.75);
  EXPECT_EQ(Time(child), t0 + 1.5);
  Frame(0.25);
  EXPECT_EQ(Time(child), t0 + 1.75);
  EXPECT_EQ(Delta(child), 0.25);

  // A backward child of a forward parent counts down.
  Start(child, 0);
  Frame(1.0);
  EXPECT_EQ(Time(child), t0 + 0.75);
}

TEST_F(ClockTest, ChildReadsItsParentOnlyOncePerFrame) {
  GameClock parent, child;
  SetParent(child, &parent);
  Frame(1.0);
  EXPECT_EQ(Time(child), 0.0);  // the first update takes the parent's direction and re-anchors
  Frame(2.0);
  EXPECT_EQ(Time(child), 2.0);
  Set(parent, 0, 0, 50, SetCurrent);  // the parent jumps within the frame
  EXPECT_EQ(Time(parent), 50.0);
  EXPECT_EQ(Time(child), 2.0);
  Frame(1.0);
  EXPECT_EQ(Time(child), 50.0);  // and the child follows it from the next frame
}

TEST_F(ClockTest, FpsCounterMeasuresByFrames) {
  FpsCounter f;
  SetFrameWindow(f, 1);
  const float expected[] = {0, 8, 8, 4, 4, 4, 4};  // the first window counts its opening frame
  for (int i = 0; i < 7; ++i) {
    Frame(0.25);
    EXPECT_EQ(Fps(f), expected[i]) << "frame " << i;
    Update(f);  // at most once per frame
  }
}

TEST_F(ClockTest, FpsCounterMeasuresByTimeWithAStrictWindow) {
  FpsCounter f;
  for (int i = 0; i < 5; ++i) {
    Frame(0.25);
    Update(f);
  }
  EXPECT_EQ(f.elapsed, 1.0f);  // exactly one second is not yet more than the window
  EXPECT_EQ(f.ready, 0);
  EXPECT_EQ(Fps(f), 0.0f);
  Frame(0.25);
  EXPECT_EQ(Fps(f), 6.0f / 1.25f);
  EXPECT_EQ(f.ready, -1);
  EXPECT_EQ(f.frames, 0);

  SetFrameWindow(f, 5);
  MeasureByTime(f);
  EXPECT_EQ(f.byFrames, 0);
  EXPECT_EQ(f.frameWindow, 5);
  SetTimeWindow(f, 2.0f);
  MeasureByFrames(f);
  EXPECT_EQ(f.byFrames, 1);
  EXPECT_EQ(f.timeWindow, 2.0f);
}

TEST(FrameCounter, NumberIsTheLowWordAndIsFrameComparesAllOfIt) {
  const std::uint64_t saved = FrameCounter;
  FrameCounter = 0xFFFFFFFFull;
  NextFrame();
  EXPECT_EQ(FrameCounter, 0x100000000ull);
  EXPECT_EQ(FrameNumber(), 0u);
  EXPECT_EQ(IsFrame(0), 0);
  FrameCounter = 77;
  EXPECT_EQ(IsFrame(77), -1);
  EXPECT_EQ(IsFrame(78), 0);
  FrameCounter = saved;
}

TEST(TimeToText, HoursMinutesSecondsMilliseconds) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {3725.5, "01:02:05.500"}, {61.25, "00:01:01.250"}, {0, "00:00:00.000"},
      {360000.0, "100:00:00.000"}, {59.999, "00:00:59.999"}, {-0.5, "00:00:00.500"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeToText(c.seconds), c.text) << c.seconds;
}

}  // namespace
