// SPDX-License-Identifier: GPL-3.0-or-later
// Ramp stepping: uniform change of speed between two values, once per frame.
#include "engine/math/ramp.h"

#include <cmath>
#include <cstdint>

#include "engine/math/frame_counter.h"
#include "engine/math/text.h"

namespace {

// Step counts come from divisions that can be huge or not a number; keep them in range.
std::int32_t RoundSteps(double v) {
  if (std::isnan(v)) return 0;
  v = std::nearbyint(v);
  if (v > 2147483647.0) return 2147483647;
  if (v < -2147483647.0) return -2147483647;
  return static_cast<std::int32_t>(v);
}

}  // namespace

void Setup(Ramp& r, float from, float to, float fromSpeed, float toSpeed, std::int32_t mode) {
  r.mode = mode;
  r.from = from;
  r.to = to;
  const double span = double(to) - from;
  const double sign = span > 0.0 ? 1.0 : (span < 0.0 ? -1.0 : 0.0);
  r.fromSpeed = static_cast<float>(sign * std::fabs(fromSpeed));
  r.toSpeed = static_cast<float>(sign * std::fabs(toSpeed));
  r.value = from;
  r.speed = r.fromSpeed;
  r.step = 0;
  // A ramp with no distance to cover has no acceleration and no steps (the division by the
  // span would otherwise give infinities and a step count that is not a number).
  if (span == 0.0) {
    r.accel = 0.0f;
    r.steps = 0;
    return;
  }
  r.accel = static_cast<float>((double(toSpeed) * toSpeed - double(fromSpeed) * fromSpeed) /
                               (span * 2.0));
  std::int32_t steps = 0;
  if (r.accel != 0.0f)
    steps = RoundSteps((double(r.toSpeed) - r.fromSpeed) / r.accel);
  else if (r.speed != 0.0f)
    steps = RoundSteps(span / r.speed);
  r.steps = steps < 0 ? -steps : steps;
}

void Setup(Ramp& r, float from, float to, float fromSpeed, float toSpeed) {
  Setup(r, from, to, fromSpeed, toSpeed, r.mode);
}

void Retarget(Ramp& r, float to) { Setup(r, r.value, to, r.speed, r.toSpeed); }

void Advance(Ramp& r, bool force) {
  if (!force && r.lastFrame == FrameCounter) return;
  r.lastFrame = FrameCounter;
  if (r.step == r.steps) {
    r.value = r.to;
    r.speed = r.toSpeed;
    switch (r.mode) {
      case 0: Setup(r, r.to, r.from, r.fromSpeed, r.toSpeed); break;
      case 1: Setup(r, r.to, r.from, r.toSpeed, r.fromSpeed); break;
      case 2:
        r.value = r.from;
        r.speed = r.fromSpeed;
        r.step = 0;
        break;
      default: break;
    }
    return;
  }
  r.step += 1;
  r.value = static_cast<float>(double(r.value) + r.speed);
  r.speed = static_cast<float>(double(r.speed) + r.accel);
}

float Value(Ramp& r) {
  Advance(r);
  return r.value;
}

std::string ValueText(Ramp& r) { return SingleToText(Value(r)); }

float Progress(const Ramp& r) {
  // A ramp without steps is already at its end.
  if (r.steps == 0) return 1.0f;
  return static_cast<float>(double(r.step) / r.steps);
}
