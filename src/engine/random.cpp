// SPDX-License-Identifier: GPL-3.0-or-later
// xoshiro256** behind Rnd(): fast, well spread, and its state fits in four words.
#include "engine/random.h"

#include <cstdint>
#include <cstring>

namespace {

RandomState g_source = {{0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                          0x2545F4914F6CDD1Dull}};

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// SplitMix64 spreads one seed word over the whole state (never all zero).
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

RandomState SeededRandom(double seed) {
  // The bits of the double, so seeds that differ only in their fraction differ here too.
  if (seed == 0.0) seed = 0.0;  // -0 and 0 seed alike
  std::uint64_t x;
  std::memcpy(&x, &seed, sizeof x);
  RandomState state;
  for (unsigned long long& w : state.words) w = SplitMix(x);
  return state;
}

double Rnd(RandomState& state) {
  unsigned long long* s = state.words;
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  // The top 53 bits as a fraction: exactly representable, never 1.0.
  return static_cast<double>(result >> 11) * (1.0 / 9007199254740992.0);
}

void SeedRandom(double seed) { g_source = SeededRandom(seed); }

double Rnd() { return Rnd(g_source); }

RandomState SaveRandom() { return g_source; }

void RestoreRandom(const RandomState& state) { g_source = state; }
