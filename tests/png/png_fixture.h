// SPDX-License-Identifier: GPL-3.0-or-later
// Builds small PNG files in memory for the decoder tests: chunks with real CRCs, zlib data.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct PngHeader {
  uint32_t width = 1;
  uint32_t height = 1;
  uint8_t bitDepth = 8;
  uint8_t colourType = 6;
  uint8_t compression = 0;
  uint8_t filterMethod = 0;
  uint8_t interlace = 0;
};

inline void AppendBe32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// One chunk; `crcDelta` spoils the CRC when non-zero.
inline Bytes PngChunkBytes(const std::string& type, const Bytes& payload, uint32_t crcDelta = 0) {
  Bytes out;
  AppendBe32(out, uint32_t(payload.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), payload.begin(), payload.end());
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
  // crc32 with a null buffer returns its start value, so an empty payload is skipped.
  if (!payload.empty()) crc = crc32(crc, payload.data(), uInt(payload.size()));
  AppendBe32(out, uint32_t(crc) + crcDelta);
  return out;
}

inline Bytes IhdrPayload(const PngHeader& h) {
  Bytes p;
  AppendBe32(p, h.width);
  AppendBe32(p, h.height);
  p.insert(p.end(), {h.bitDepth, h.colourType, h.compression, h.filterMethod, h.interlace});
  return p;
}

inline Bytes Deflate(const Bytes& raw) {
  uLongf size = compressBound(uLong(raw.size()));
  Bytes out(size);
  compress2(out.data(), &size, raw.data(), uLong(raw.size()), 9);
  out.resize(size);
  return out;
}

inline const Bytes& PngSignature() {
  static const Bytes sig = {137, 80, 78, 71, 13, 10, 26, 10};
  return sig;
}

// A whole file: signature, IHDR, `extra` chunks (already built), one IDAT holding `raw`
// (filtered scanlines, filter bytes included) compressed, IEND.
inline Bytes MakePng(const PngHeader& h, const Bytes& raw, const std::vector<Bytes>& extra = {}) {
  Bytes out = PngSignature();
  auto add = [&out](const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); };
  add(PngChunkBytes("IHDR", IhdrPayload(h)));
  for (const Bytes& e : extra) add(e);
  add(PngChunkBytes("IDAT", Deflate(raw)));
  add(PngChunkBytes("IEND", {}));
  return out;
}
