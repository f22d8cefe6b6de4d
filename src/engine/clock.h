// SPDX-License-Identifier: GPL-3.0-or-later
// Frame counter, game clocks, frame-rate meter and clock text.
//
// Interface:
//   FrameCounter (engine/math/frame_counter.h), NextFrame(), FrameNumber(), IsFrame(n).
//   GameClock c;                 running forward from 0 at once.
//   Start(c, dir), Stop(c), TogglePause(c)
//   Set(c, h, m, s, parent, mode), Set(c, h, m, s, mode), SetParent(c, parent), Add(c, h, m, s, mode)
//   Update(c); Time(c), Delta(c), IsRunning(c), AlarmRang(c), AlarmLatched(c)
//   FpsCounter f; Update(f), Fps(f), SetFrameWindow(f, n), SetTimeWindow(f, seconds),
//   MeasureByFrames(f), MeasureByTime(f)
//   TimeToText(seconds)          "hh:mm:ss.mmm"
// A clock's time moves at most once per frame: the first query after NextFrame reads the source
// (the system timer, or the parent clock), every later query in the same frame sees the same
// time and step. A clock must not be its own ancestor.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/frame_counter.h"

void NextFrame();
std::uint32_t FrameNumber();       // low 32 bits of FrameCounter
std::int32_t IsFrame(std::uint32_t n);  // -1 when FrameCounter equals n, else 0

// Bits of GameClock::flags (bit 0 unused).
enum GameClockBit : int {
  kClockRunning = 1,
  kClockForward = 2,
  kClockParentForward = 3,
  kClockAlarmRang = 4,
  kClockAlarmLatched = 5,
};

// Modes of Set; any value not listed acts as SetBoth.
enum ClockSetMode : int {
  SetBoth = 0,
  SetCurrent = 1,
  Restart = 2,
  SetStart = 3,
  SetAlarm = 4,
  Resync = 5,
};

struct GameClock {
  std::uint64_t lastFrame = 0;
  double delta = 0.0;
  GameClock* parent = nullptr;  // not owned
  std::uint32_t flags = 0;
  double sourceNow = 0.0;
  double anchor = 0.0;
  double runSpan = 0.0;
  double startValue = 0.0;
  double alarmTime = 0.0;
  double base = 0.0;
  double now = 0.0;

  GameClock();
};

void Start(GameClock& c, int direction);  // 1 forward, 0 backward
void Stop(GameClock& c);
void TogglePause(GameClock& c);
void Set(GameClock& c, double hours, double minutes, double seconds, GameClock* parent, int mode);
void Set(GameClock& c, double hours, double minutes, double seconds, int mode);
void SetParent(GameClock& c, GameClock* parent);
void Add(GameClock& c, double hours, double minutes, double seconds, int mode);
void Update(GameClock& c);
double Time(GameClock& c);
double Delta(GameClock& c);
int IsRunning(const GameClock& c);
int AlarmRang(GameClock& c);
int AlarmLatched(GameClock& c);

struct FpsCounter {
  std::uint64_t lastFrame = 0;
  GameClock clock;
  float fps = 0.0f;
  float lastSample = 0.0f;  // 0: the measuring window has not begun
  std::int32_t ready = 0;   // -1 or 0
  std::int32_t frames = 0;
  float elapsed = 0.0f;
  std::int32_t frameWindow = 60;
  float timeWindow = 1.0f;
  std::int32_t byFrames = 0;

  FpsCounter();
};

void Update(FpsCounter& f);
float Fps(FpsCounter& f);
void SetFrameWindow(FpsCounter& f, std::int32_t frames);
void SetTimeWindow(FpsCounter& f, float seconds);
void MeasureByFrames(FpsCounter& f);  // keeps the stored frame window
void MeasureByTime(FpsCounter& f);    // keeps the stored time window

std::string TimeToText(double seconds);
