// SPDX-License-Identifier: GPL-3.0-or-later
// The loops' clock and pacing step.
#include "app/title_timers.h"

#include "app/menu_state.h"
#include "app/title.h"

void StartLoopTimers(GameClock& clock, FpsCounter& fpsA, GameClock& pacer) {
  Set(clock, 0, 0, 0, nullptr, SetBoth);
  Start(clock, 1);
  SetFrameWindow(fpsA, 1);
  Set(pacer, 0, 0, 0.001, SetAlarm);
}

std::uint8_t StepLoopTimers(GameClock& clock, FpsCounter& fpsA, FpsCounter& fpsB, GameClock& pacer) {
  Update(clock);
  Update(fpsB);
  Update(pacer);
  if (!AlarmRang(pacer)) return 0;
  Update(fpsA);
  // The pacer counts from 0 up to its alarm, so the alarm time is its period.
  double period = pacer.alarmTime;
  Set(pacer, 0, 0, 0, SetCurrent);
  Set(pacer, 0, 0, period, SetAlarm);
  const float fps = Fps(fpsA);
  if (fps > 55.0f) period += 0.001;
  if (fps < 30.0f) period /= 2;
  Set(pacer, 0, 0, period, SetAlarm);
  return 255;
}

void UpdateMenuTimers() {
  MenuStateRecord& m = MenuState;
  m.frameDue = StepLoopTimers(m.clock, m.fpsA, m.fpsB, m.pacer);
}
