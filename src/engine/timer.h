// SPDX-License-Identifier: GPL-3.0-or-later
// The system timer: the one place the game reads real time.
//
// Interface:
//   SystemSeconds()        seconds of a monotonic high-resolution counter; only differences
//                          matter, its zero point is arbitrary.
//   SetSystemTimer(fn)     replace the source (a test's fake timer); nullptr restores the real one.
//   SystemTimerFn          the type of such a source: double (*)().
// Every GameClock reads time here, so a fake timer makes clock times and steps exact.
#pragma once

using SystemTimerFn = double (*)();

double SystemSeconds();
void SetSystemTimer(SystemTimerFn fn);
