// The game's one source of random numbers.
//
// Interface:
//   Rnd()            a uniform double in [0, 1); floor(Rnd() * n) runs from 0 to n - 1.
//   SeedRandom(s)    restart the sequence from a seed; equal seeds give equal sequences.
// The game seeds it once at start-up from the system timer; tests seed it to repeat a run.
// Without a seed the sequence is the same in every run.
#pragma once

double Rnd();
void SeedRandom(double seed);
