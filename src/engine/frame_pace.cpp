// SPDX-License-Identifier: GPL-3.0-or-later
// Sleeping to the next frame's deadline, unless the display's vsync already paced the frame.
#include "engine/frame_pace.h"

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Pacer {
  double fps = 0.0;
  Clock::duration period{};
  Clock::time_point deadline{};
  bool started = false;
};

Pacer& ThePacer() {
  static Pacer p;
  return p;
}

}  // namespace

void SetFrameRate(double fps) {
  Pacer& p = ThePacer();
  p.fps = fps > 0.0 ? fps : 0.0;
  p.started = false;
  if (p.fps > 0.0)
    p.period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / p.fps));
}

double FrameRate() { return ThePacer().fps; }

void PaceFrame() {
  Pacer& p = ThePacer();
  if (p.fps <= 0.0) return;
  const Clock::time_point now = Clock::now();
  if (!p.started) {
    p.deadline = now + p.period;
    p.started = true;
    return;
  }
  // A loop that fell behind by more than a frame starts counting afresh instead of rushing to
  // catch up; a little late only shortens the next wait, which keeps the average rate.
  if (now > p.deadline + p.period) p.deadline = now;
  if (now < p.deadline) std::this_thread::sleep_until(p.deadline);
  p.deadline += p.period;
}
