// SPDX-License-Identifier: GPL-3.0-or-later
// Pacing the drawn frames: the display's vsync where it has one, else a sleep to a deadline.
//
// Interface:
//   SetFrameRate(fps)      the rate to pace to; 0 or less turns pacing off (the default, so a
//                          test's loops run unpaced until the game sets a rate).
//   FrameRate()            the rate set (0 when off).
//   PaceFrame()            after a frame's swap: sleeps until the frame's deadline, one period
//                          after the last one; a loop that fell more than a period behind starts
//                          counting afresh instead of rushing to catch up. Where the display's
//                          vsync already holds the swap to the same rate, the deadline falls on
//                          or just before the swap's return and little or nothing is slept.
// Pacing reads the steady real-time clock, not the game's timer seam: it is about the machine,
// not about game time.
#pragma once

void SetFrameRate(double fps);
double FrameRate();
void PaceFrame();
