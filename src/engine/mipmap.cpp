// SPDX-License-Identifier: GPL-3.0-or-later
// Box-filtered halvings of power-of-two RGBA pictures, level by level.
#include "engine/mipmap.h"

#include <cstddef>

namespace {

// One level from the one above it; either side may already be 1, and then only the other
// halves (a pair, not a square, is averaged).
void Halve(const uint8_t* src, uint32_t width, uint32_t height, MipLevel& out) {
  out.width = width > 1 ? width / 2 : 1;
  out.height = height > 1 ? height / 2 : 1;
  out.rgba.resize(size_t(out.width) * out.height * 4);
  uint8_t* dst = out.rgba.data();
  const size_t rowBytes = size_t(width) * 4;
  if (width > 1 && height > 1) {
    for (uint32_t y = 0; y < out.height; ++y) {
      const uint8_t* top = src + size_t(2 * y) * rowBytes;
      const uint8_t* bottom = top + rowBytes;
      uint8_t* row = dst + size_t(y) * out.width * 4;
      for (uint32_t x = 0; x < out.width; ++x) {
        for (int c = 0; c < 4; ++c) {
          const size_t i = size_t(x) * 8 + size_t(c);
          row[size_t(x) * 4 + size_t(c)] =
              uint8_t((top[i] + top[i + 4] + bottom[i] + bottom[i + 4] + 2) >> 2);
        }
      }
    }
    return;
  }
  // A single row or column: neighbours are 4 bytes apart along a row, a row apart down a column.
  const size_t step = width > 1 ? 4 : rowBytes;
  const size_t count = size_t(out.width) * out.height;
  for (size_t p = 0; p < count; ++p) {
    const uint8_t* a = src + 2 * p * step;
    for (int c = 0; c < 4; ++c) dst[p * 4 + size_t(c)] = uint8_t((a[c] + a[step + c]) >> 1);
  }
}

}  // namespace

bool IsPowerOfTwo(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

std::vector<MipLevel> MipmapLevels(const uint8_t* rgba, uint32_t width, uint32_t height) {
  std::vector<MipLevel> levels;
  if (!rgba || !IsPowerOfTwo(width) || !IsPowerOfTwo(height)) return levels;
  // Reserved for the most levels a 32-bit side can have, so no level moves while the next one
  // reads it.
  levels.reserve(32);
  const uint8_t* above = rgba;
  while (width > 1 || height > 1) {
    levels.emplace_back();
    Halve(above, width, height, levels.back());
    width = levels.back().width;
    height = levels.back().height;
    above = levels.back().rgba.data();
  }
  return levels;
}
