// SPDX-License-Identifier: GPL-3.0-or-later
// Ramp: a value that travels from a start to an end over whole frames, its speed changing
// uniformly from a start speed to an end speed.
//
// Interface:
//   Ramp r;                       mode 3 (stay at the end), everything else 0.
//   Setup(r, from, to, fromSpeed, toSpeed[, mode]), Retarget(r, to)
//   Advance(r, force)             one step, at most once per FrameCounter value unless forced.
//   Value(r), ValueText(r)        advance (not forced), then the value.
//   RampAccel/Mode/From/To/Speed/FromSpeed/ToSpeed, Progress (step / steps), SetMode.
// Modes at the end of a run: 0 back again with the same speeds, 1 back with the speeds
// exchanged, 2 restart from the start, 3 stay.
#pragma once

#include <cstdint>
#include <string>

struct Ramp {
  std::uint64_t lastFrame = 0;
  std::int32_t mode = 3;
  std::int32_t step = 0;
  std::int32_t steps = 0;
  float value = 0.0f;
  float from = 0.0f;
  float to = 0.0f;
  float speed = 0.0f;
  float fromSpeed = 0.0f;
  float toSpeed = 0.0f;
  float accel = 0.0f;
};

void Setup(Ramp& r, float from, float to, float fromSpeed, float toSpeed, std::int32_t mode);
void Setup(Ramp& r, float from, float to, float fromSpeed, float toSpeed);
void Retarget(Ramp& r, float to);
void Advance(Ramp& r, bool force = false);
float Value(Ramp& r);
std::string ValueText(Ramp& r);

inline float RampAccel(const Ramp& r) { return r.accel; }
inline std::int32_t RampMode(const Ramp& r) { return r.mode; }
inline float RampValue(const Ramp& r) { return r.value; }
inline float RampFrom(const Ramp& r) { return r.from; }
inline float RampTo(const Ramp& r) { return r.to; }
inline float RampSpeed(const Ramp& r) { return r.speed; }
inline float RampFromSpeed(const Ramp& r) { return r.fromSpeed; }
inline float RampToSpeed(const Ramp& r) { return r.toSpeed; }
inline void SetMode(Ramp& r, std::int32_t mode) { r.mode = mode; }
float Progress(const Ramp& r);
