// SPDX-License-Identifier: GPL-3.0-or-later
// Mipmap levels of an RGBA picture made on the CPU, off the GL thread.
//
// Interface: `MipmapLevels(rgba, width, height)` gives levels 1, 2, ... down to 1 x 1 of a
// picture whose sides are both powers of two, each a 2 x 2 box average of the one before with
// the sum rounded ((a + b + c + d + 2) / 4; a pair once a side is down to 1, (a + b) / 2 cut down), which is
// what gluBuild2DMipmaps makes of such a picture. Other sizes give no levels (GLU scales those
// first; leave them to it). `IsPowerOfTwo(n)` is true for 1, 2, 4, ...
#pragma once

#include <cstdint>
#include <vector>

struct MipLevel {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;  // width x height pixels, rows in the order of the level above
};

bool IsPowerOfTwo(uint32_t n);
std::vector<MipLevel> MipmapLevels(const uint8_t* rgba, uint32_t width, uint32_t height);
