// SPDX-License-Identifier: GPL-3.0-or-later
// Game clocks: time read once per frame from the system timer or a parent clock.
#include "engine/clock.h"

#include <cmath>
#include <cstdio>

#include "engine/bitflags.h"
#include "engine/timer.h"

// Every GameClock and FpsCounter compares its lastFrame with FrameCounter, so this increment is
// the only thing that lets their values move; between two calls each of them answers from what it
// read first.
void NextFrame() { FrameCounter += 1; }

std::uint32_t FrameNumber() { return static_cast<std::uint32_t>(FrameCounter); }

// Answers -1 for true, the same -1/0 convention as FpsCounter::ready.
std::int32_t IsFrame(std::uint32_t n) { return FrameCounter == n ? -1 : 0; }

namespace {

bool Has(const GameClock& c, int bit) { return TestBit(c.flags, bit) != 0; }

// The source time without moving anything: the parent's present time, or the system timer.
double PeekSource(const GameClock& c) { return c.parent ? c.parent->now : SystemSeconds(); }

// With anchor equal to sourceNow, Update computes runSpan as 0 until a later frame reads a newer
// source value, so the clock continues from base with no jump.
void Reanchor(GameClock& c, double source) {
  c.anchor = source;
  c.sourceNow = source;
}

}  // namespace

// All fields start at 0, so Start folds now = 0 into base and the clock runs forward from 0.
GameClock::GameClock() { Start(*this, 1); }

// Folding the time reached into base and zeroing runSpan before the run restarts from the new
// anchor lets a stopped or reversed clock carry on from where it stands; any nonzero direction
// means forward.
void Start(GameClock& c, int direction) {
  Reanchor(c, PeekSource(c));
  c.base = c.now;
  c.runSpan = 0.0;
  SetBit(c.flags, kClockRunning);
  SetBits(c.flags, kClockForward, 1, direction ? 1u : 0u);
}

// The anchor is left alone: Update skips runSpan while the running bit is clear, so now stays at
// base, and Start re-anchors on resume.
void Stop(GameClock& c) {
  c.base = c.now;
  c.runSpan = 0.0;
  ClearBit(c.flags, kClockRunning);
}

// The bit is flipped first so the branch sees the new state; Start sets the running bit again and
// keeps the stored direction.
void TogglePause(GameClock& c) {
  ToggleBit(c.flags, kClockRunning);
  if (Has(c, kClockRunning))
    Start(c, Has(c, kClockForward) ? 1 : 0);
  else
    Stop(c);
}

void Set(GameClock& c, double hours, double minutes, double seconds, GameClock* parent, int mode) {
  // For example 1 h, 2 min and 3.5 s give 3723.5 seconds.
  const double value = 3600.0 * hours + 60.0 * minutes + seconds;
  // A null parent keeps the current one, so Set cannot detach a clock.
  if (parent) c.parent = parent;
  // Read after the parent changes, so every mode below anchors to the new source.
  const double source = PeekSource(c);
  switch (mode) {
    case SetCurrent:
      c.base = c.now = value;
      Reanchor(c, source);
      break;
    case Restart:
      // Restart also unlatches the alarm so it can ring again on the way back.
      c.base = c.now = c.startValue;
      Reanchor(c, source);
      ClearBit(c.flags, kClockAlarmLatched);
      break;
    case SetStart:
      // Only the start value changes; Update compares it with alarmTime to decide which way the
      // alarm is crossed.
      c.startValue = value;
      break;
    case SetAlarm:
      c.alarmTime = value;
      ClearBit(c.flags, kClockAlarmLatched);
      break;
    case Resync:
      // Moves the anchor to the source's present time; base and now stay as they are.
      Reanchor(c, source);
      break;
    default:  // SetBoth
      c.base = c.now = value;
      c.startValue = value;
      Reanchor(c, source);
      break;
  }
}

void Set(GameClock& c, double hours, double minutes, double seconds, int mode) {
  Set(c, hours, minutes, seconds, nullptr, mode);
}

void SetParent(GameClock& c, GameClock* parent) { Set(c, 0, 0, 0, parent, Resync); }

void Add(GameClock& c, double hours, double minutes, double seconds, int mode) {
  const double value = 3600.0 * hours + 60.0 * minutes + seconds;
  switch (mode) {
    // Only base moves; now reflects the shift at the next Update.
    case SetCurrent: c.base += value; break;
    case SetStart: c.startValue += value; break;
    case SetAlarm: c.alarmTime += value; break;
    // Add leaves the alarm latch as it is, unlike Set with SetAlarm.
    default: break;
  }
}

void Update(GameClock& c) {
  const bool newFrame = c.lastFrame != FrameCounter;
  // Reading the parent through Time updates the parent first, so a chain of clocks is brought up
  // to date from the root down, once per frame.
  if (newFrame) c.sourceNow = c.parent ? Time(*c.parent) : SystemSeconds();

  if (Has(c, kClockRunning)) {
    double sign = Has(c, kClockForward) ? 1.0 : -1.0;
    if (c.parent) {
      const bool parentForward = Has(*c.parent, kClockForward);
      // A clock keeps its own direction whichever way its parent runs.
      if (!parentForward) sign = -sign;
      // The bit starts clear, so a clock whose parent runs forward rebases on its first update
      // with that parent.
      if (parentForward != Has(c, kClockParentForward)) {
        // The parent turned round: carry on from here instead of jumping back.
        SetBits(c.flags, kClockParentForward, 1, parentForward ? 1u : 0u);
        c.base = c.now;
        c.runSpan = 0.0;
        // The parent was just updated to this frame's time, so sourceNow equals parent->now and
        // runSpan below comes out 0.
        Reanchor(c, c.parent->now);
      }
    }
    // For example anchor 10, sourceNow 12.5 and running forward give 2.5; with base 100, now
    // becomes 102.5.
    c.runSpan = (c.sourceNow - c.anchor) * sign;
  }

  const double previous = c.now;
  c.now = c.runSpan + c.base;
  // Near zero the step is not renewed: a clock just set to 0 would report the jump as a step.
  if (newFrame && std::nearbyint(previous) != 0.0) c.delta = c.now - previous;

  if (newFrame) {
    ClearBit(c.flags, kClockAlarmRang);
    if (!Has(c, kClockAlarmLatched)) {
      // The start value picks the crossing: start 0 with alarm 60 rings once now reaches 60, start
      // 60 with alarm 0 rings once now falls to 0, and equal values never ring.
      const bool up = c.startValue < c.alarmTime && c.now >= c.alarmTime;
      const bool down = c.startValue > c.alarmTime && c.now <= c.alarmTime;
      if (up || down) {
        SetBit(c.flags, kClockAlarmRang);
        // Rang lasts only until the next frame clears it; Latched holds until Restart or SetAlarm.
        SetBit(c.flags, kClockAlarmLatched);
      }
    }
  }
  c.lastFrame = FrameCounter;
}

double Time(GameClock& c) {
  Update(c);
  return c.now;
}

double Delta(GameClock& c) {
  Update(c);
  return c.delta;
}

// The only query that does not run Update first.
int IsRunning(const GameClock& c) { return Has(c, kClockRunning) ? 1 : 0; }

int AlarmRang(GameClock& c) {
  Update(c);
  return Has(c, kClockAlarmRang) ? 1 : 0;
}

int AlarmLatched(GameClock& c) {
  Update(c);
  return Has(c, kClockAlarmLatched) ? 1 : 0;
}

FpsCounter::FpsCounter() { Start(clock, 1); }

// Counts at most once per frame, however often it is called.
void Update(FpsCounter& f) {
  if (f.lastFrame == FrameCounter) return;
  f.lastFrame = FrameCounter;
  f.frames += 1;
  // A lastSample of 0 marks the start of a window: this frame only records the clock's time.
  if (f.lastSample == 0.0f) {
    f.lastSample = static_cast<float>(Time(f.clock));
    return;
  }
  f.elapsed = static_cast<float>(Time(f.clock) - f.lastSample);
  // In frame mode a window of 60 is ready on the 61st counted frame; in time mode it is ready once
  // more than timeWindow seconds have passed.
  const bool ready = f.byFrames ? (f.frames > f.frameWindow) : (f.elapsed > f.timeWindow);
  f.ready = ready ? -1 : 0;
  if (ready) {
    // For example 61 frames over 1.02 seconds gives about 59.8.
    f.fps = static_cast<float>(double(f.frames) / f.elapsed);
    // A new window starts at this frame's time with the frame count reset.
    f.lastSample = static_cast<float>(Time(f.clock));
    f.frames = 0;
  }
}

float Fps(FpsCounter& f) {
  Update(f);
  // Stays 0 until the first window is complete.
  return f.fps;
}

void SetFrameWindow(FpsCounter& f, std::int32_t frames) {
  f.byFrames = 1;
  f.frameWindow = frames;
}

void SetTimeWindow(FpsCounter& f, float seconds) {
  f.byFrames = 0;
  f.timeWindow = seconds;
}

void MeasureByFrames(FpsCounter& f) { f.byFrames = 1; }
void MeasureByTime(FpsCounter& f) { f.byFrames = 0; }

namespace {

// Decimal text of a whole number held in a double, padded with "0" to at least `width` digits.
std::string Padded(double whole, int width) {
  // 400 chars fits the widest %.0f of any double, about 309 digits.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%0*.0f", width, whole + 0.0);  // + 0.0 turns -0 into 0
  return buf;
}

}  // namespace

std::string TimeToText(double seconds) {
  // trunc rounds toward zero, so each field of a negative time keeps its sign: 3723.25 gives
  // 01:02:03.250, and -3723.25 gives -1:-2:-3.250 because the width counts the sign.
  const double hours = std::trunc(seconds / 3600.0);
  seconds -= hours * 3600.0;
  const double minutes = std::trunc(seconds / 60.0);
  seconds -= minutes * 60.0;
  const double whole = std::trunc(seconds);
  // floor keeps the digits at 0..999, so 0.9999 s gives 999, never 1000.
  const double millis = std::floor(std::fabs(seconds - whole) * 1000.0);
  return Padded(hours, 2) + ":" + Padded(minutes, 2) + ":" + Padded(whole, 2) + "." +
         Padded(millis, 3);
}
