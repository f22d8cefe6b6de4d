// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the PNG decoder on any bytes, in formats 1, 2 and 3, which must agree.
//
// Mutated files nearly always fail their chunk CRCs or their zlib stream, which would keep the
// fuzzer at the door. So the input's last byte chooses how to rebuild it first: bit 0 rewrites
// every chunk's CRC, bit 1 takes the IDAT payloads as raw scanlines and compresses them into
// one IDAT. With neither bit the bytes are decoded as they are.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/png.h"

namespace {

// Images above this many pixels are parsed but not decoded: a 16384 x 16384 one-bit image
// fits in 64 KiB of input and would spend a gigabyte per format. The size rules for such
// images are tested directly.
constexpr uint64_t kMaxFuzzPixels = uint64_t(1) << 22;

using Bytes = std::vector<uint8_t>;

uint32_t Be32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void PutBe32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void PutChunk(Bytes& out, const uint8_t* type, const uint8_t* payload, uint32_t length,
              bool fixCrc, uint32_t crc) {
  PutBe32(out, length);
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), payload, payload + length);
  if (fixCrc) {
    uLong c = crc32(0, type, 4);
    if (length) c = crc32(c, payload, length);
    crc = uint32_t(c);
  }
  PutBe32(out, crc);
}

// Walks whole chunks only; whatever trails them is copied unchanged.
Bytes Rebuild(const uint8_t* data, size_t size, bool fixCrc, bool recompress) {
  Bytes out(data, data + (size < 8 ? size : 8));
  size_t at = out.size();
  Bytes raw;
  size_t idatAt = 0;
  bool sawIdat = false;
  while (size - at >= 12) {
    const uint32_t length = Be32(data + at);
    if (uint64_t(length) + 12 > size - at) break;
    const uint8_t* type = data + at + 4;
    const uint8_t* payload = data + at + 8;
    if (recompress && std::memcmp(type, "IDAT", 4) == 0) {
      if (!sawIdat) idatAt = out.size();
      sawIdat = true;
      raw.insert(raw.end(), payload, payload + length);
    } else {
      PutChunk(out, type, payload, length, fixCrc, Be32(payload + length));
    }
    at += 12 + size_t(length);
  }
  out.insert(out.end(), data + at, data + size);
  if (sawIdat) {
    uLongf packedSize = compressBound(uLong(raw.size()));
    Bytes packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 1);
    Bytes chunk;
    const uint8_t idat[4] = {'I', 'D', 'A', 'T'};
    PutChunk(chunk, idat, packed.data(), uint32_t(packedSize), true, 0);
    out.insert(out.begin() + long(idatAt), chunk.begin(), chunk.end());
  }
  return out;
}

void Check(const uint8_t* data, size_t size) {
  if (size < 49) {
    if (DecodePng(data, size, 3)) __builtin_trap();
    return;
  }
  PngDecoder png;
  png.fileData = data;
  png.fileSize = uint32_t(size);
  PngParse(png);
  const uint64_t width = png.width, height = png.height;
  const bool small = width * height <= kMaxFuzzPixels;
  uint8_t* f3 = small ? PngDecode(png, 3) : nullptr;
  PngRelease(png);
  if (!small) return;

  uint8_t* f1 = DecodePng(data, size, 1);
  uint8_t* f2 = DecodePng(data, size, 2);
  // All formats succeed or fail together, except format 1's narrower width limit.
  if ((f2 != nullptr) != (f3 != nullptr)) __builtin_trap();
  if ((f1 != nullptr) != (f3 != nullptr && width <= 8191)) __builtin_trap();
  if (f3) {
    // Callers size their use of the pixels by the size query; it must agree with the decode.
    uint32_t queriedWidth = 0, queriedHeight = 0;
    PngGetSizeFromMemory(data, size, queriedWidth, queriedHeight);
    if (queriedWidth != width || queriedHeight != height) __builtin_trap();
    const uint64_t pitch = (width * 4 + 31) / 32 * 32;
    if (Le32(f2 + 8) != width || Le32(f2 + 12) != height || Le32(f2 + 16) != pitch) {
      __builtin_trap();
    }
    for (uint64_t y = 0; y < height; ++y) {
      for (uint64_t x = 0; x < width; ++x) {
        const uint8_t* rgba = f3 + ((height - 1 - y) * width + x) * 4;
        const uint32_t word = uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 |
                              uint32_t(rgba[1]) << 8 | rgba[2];
        if (Le32(f2 + 32 + y * pitch + x * 4) != word) __builtin_trap();
        if (f1 && Le32(f1 + 4 + (y * width + x) * 4) != word) __builtin_trap();
      }
    }
  }
  FreePng(f1);
  FreePng(f2);
  FreePng(f3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[size - 1];
  --size;
  if ((mode & 3) == 0) {
    Check(data, size);
    return 0;
  }
  const Bytes rebuilt = Rebuild(data, size, mode & 1, mode & 2);
  Check(rebuilt.data(), rebuilt.size());
  return 0;
}
