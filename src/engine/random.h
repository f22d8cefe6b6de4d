// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one source of random numbers.
//
// Interface:
//   Rnd()            a uniform double in [0, 1); floor(Rnd() * n) runs from 0 to n - 1.
//   SeedRandom(s)    restart the sequence from a seed; equal seeds give equal sequences.
//   SaveRandom() / RestoreRandom(state)   take and put back the source's whole state.
// The game seeds it once at start-up from the system timer; tests seed it to repeat a run.
// Without a seed the sequence is the same in every run.
#pragma once

// The whole state of the source, for a caller that must draw without moving the game's sequence
// (a planner trying moves on a copy of the world).
struct RandomState {
  unsigned long long words[4];
};

double Rnd();
void SeedRandom(double seed);
RandomState SaveRandom();
void RestoreRandom(const RandomState& state);
