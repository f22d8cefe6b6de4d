// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sources of random numbers.
//
// Interface:
//   RandomState      the whole state of one source (four words of xoshiro256**), a plain value:
//                    copying it copies the sequence to come.
//   SeededRandom(s)  a source started from a seed; equal seeds give equal sequences.
//   Rnd(state)       the next uniform double in [0, 1) of that source; floor(Rnd(s) * n) runs
//                    from 0 to n - 1. The world draws only from its own source this way.
//   Rnd()            the same from the process's one source (menus, the HUD's decoration, a new
//                    hunt's seed); SeedRandom(s) restarts it, SaveRandom() / RestoreRandom(state)
//                    take and put back its state.
// The game seeds the process's source once at start-up from the system timer; without a seed its
// sequence is the same in every run.
#pragma once

struct RandomState {
  unsigned long long words[4];
};

RandomState SeededRandom(double seed);
double Rnd(RandomState& state);

double Rnd();
void SeedRandom(double seed);
RandomState SaveRandom();
void RestoreRandom(const RandomState& state);
