// SPDX-License-Identifier: GPL-3.0-or-later
// xoshiro256** behind Rnd(): fast, well spread, and its state fits in four words.
#include "engine/random.h"

#include <cstdint>
#include <cstring>

namespace {

std::uint64_t g_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                            0x2545F4914F6CDD1Dull};

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// SplitMix64 spreads one seed word over the whole state (never all zero).
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void SeedRandom(double seed) {
  // The bits of the double, so seeds that differ only in their fraction differ here too.
  if (seed == 0.0) seed = 0.0;  // -0 and 0 seed alike
  std::uint64_t x;
  std::memcpy(&x, &seed, sizeof x);
  for (std::uint64_t& s : g_state) s = SplitMix(x);
}

double Rnd() {
  const std::uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
  const std::uint64_t t = g_state[1] << 17;
  g_state[2] ^= g_state[0];
  g_state[3] ^= g_state[1];
  g_state[1] ^= g_state[2];
  g_state[0] ^= g_state[3];
  g_state[2] ^= t;
  g_state[3] = Rotl(g_state[3], 45);
  // The top 53 bits as a fraction: exactly representable, never 1.0.
  return static_cast<double>(result >> 11) * (1.0 / 9007199254740992.0);
}

RandomState SaveRandom() {
  RandomState s;
  for (int i = 0; i < 4; ++i) s.words[i] = g_state[i];
  return s;
}

void RestoreRandom(const RandomState& state) {
  for (int i = 0; i < 4; ++i) g_state[i] = state.words[i];
}
