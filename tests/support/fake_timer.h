// SPDX-License-Identifier: GPL-3.0-or-later
// A fake system timer for tests: a reading moved by hand, so clocks and frames step exactly.
//
//   FakeTime()           the reading, to set or advance (`FakeTime() += kStep`)
//   ReadFakeTime()       the timer function itself, for SetSystemTimer
//   InstallFakeTimer(t)  sets the reading to t and makes it the system timer
//   RemoveFakeTimer()    puts the real timer back
#pragma once

#include "engine/timer.h"

namespace gm_test {

inline double& FakeTime() {
  static double now = 0.0;
  return now;
}

inline double ReadFakeTime() { return FakeTime(); }

inline void InstallFakeTimer(double start) {
  FakeTime() = start;
  SetSystemTimer(&ReadFakeTime);
}

inline void RemoveFakeTimer() { SetSystemTimer(nullptr); }

}  // namespace gm_test
