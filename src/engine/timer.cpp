// SPDX-License-Identifier: GPL-3.0-or-later
// The real monotonic timer, and the switch that lets tests put a fake one in its place.
#include "engine/timer.h"

#include <chrono>

namespace {

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Constant-initialised, so clocks built during static start-up already read a valid timer.
SystemTimerFn g_timer = &SteadySeconds;

}  // namespace

double SystemSeconds() { return g_timer(); }

void SetSystemTimer(SystemTimerFn fn) { g_timer = fn ? fn : &SteadySeconds; }
