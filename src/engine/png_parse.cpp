// SPDX-License-Identifier: GPL-3.0-or-later
// PNG chunk reading and header parsing: everything before the pixels, including the inflate.
#include "engine/png.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// Deflate cannot expand one input byte into more than 1032 output bytes (a 258-byte match in
// two bits); anything asking for more cannot inflate to the expected size, so we refuse it
// before allocating a buffer a tiny file would otherwise make us take.
constexpr uint64_t kMaxInflateRatio = 1032;

uint32_t ReadBe32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint16_t ReadBe16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

bool IsType(const PngChunk& chunk, const char* type) {
  return std::memcmp(chunk.type, type, 4) == 0;
}

const PngChunk* FindChunk(const PngDecoder& png, const char* type) {
  for (const PngChunk& chunk : png.chunks) {
    if (IsType(chunk, type)) return &chunk;
  }
  return nullptr;
}

uint32_t Channels(uint8_t colourType) {
  switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

bool ReadChunkList(PngDecoder& png) {
  PngSetError("is not a PNG file");
  if (png.fileSize < 8 || std::memcmp(png.fileData, kSignature, 8) != 0) return false;
  png.readOffset = 8;
  PngSetError("has a damaged chunk (cut short or a wrong CRC)");
  png.chunks.reserve(8);  // a typical picture's chunks, without regrowing for each
  while (png.readOffset < png.fileSize) {
    PngChunk chunk;
    if (!PngReadChunk(png, chunk)) return false;
    png.chunks.push_back(chunk);
  }
  png.chunkCount = uint32_t(png.chunks.size());
  PngSetError("does not end with an IEND chunk");
  return png.chunkCount >= 3 && IsType(png.chunks.back(), "IEND");
}

bool ReadHeader(PngDecoder& png) {
  // IHDR must come first: PngGetSize reads the size at bytes 16 and 20, and the texture
  // loaders size their upload by it, so a file whose real IHDR sat further on could make
  // them read past the pixels we return.
  const PngChunk* ihdr = &png.chunks.front();
  if (!IsType(*ihdr, "IHDR") || ihdr->length != 13) return false;
  const uint8_t* d = ihdr->data;
  png.width = ReadBe32(d);
  png.height = ReadBe32(d + 4);
  png.bitDepth = d[8];
  png.colourType = d[9];
  png.compression = d[10];
  png.filterMethod = d[11];
  png.interlace = d[12];
  // The side limit keeps width * height * 4 and every row and buffer size well inside range.
  if (png.width == 0 || png.height == 0) return false;
  if (png.width > PNG_MAX_SIDE || png.height > PNG_MAX_SIDE) return false;
  const uint8_t depth = png.bitDepth;
  switch (png.colourType) {
    case 0:
      if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return false;
      break;
    case 3:
      if (depth != 1 && depth != 2 && depth != 4 && depth != 8) return false;
      break;
    case 2:
    case 4:
    case 6:
      if (depth != 8 && depth != 16) return false;
      break;
    default:
      return false;
  }
  if (png.compression != 0 || png.filterMethod != 0 || png.interlace > 1) return false;
  const uint32_t channels = Channels(png.colourType);
  png.bytesPerPixel = (depth >= 8 ? depth / 8u : 1u) * channels;
  return true;
}

bool ReadPalette(PngDecoder& png) {
  if (png.colourType != 3) return true;
  const PngChunk* plte = FindChunk(png, "PLTE");
  if (!plte) return false;
  png.paletteCount = plte->length / 3;
  if (png.paletteCount > 256) return false;
  std::memcpy(png.palette, plte->data, png.paletteCount * 3);
  return true;
}

bool ReadTransparency(PngDecoder& png) {
  const PngChunk* trns = FindChunk(png, "tRNS");
  if (!trns) return true;
  png.hasTransparency = 0xFFFFFFFFu;
  switch (png.colourType) {
    case 0:
      if (trns->length != 2) return false;
      png.greyKey = ReadBe16(trns->data);
      return true;
    case 2:
      if (trns->length != 6) return false;
      for (int i = 0; i < 3; ++i) png.rgbKey[i] = ReadBe16(trns->data + 2 * i);
      return true;
    case 3:
      if (trns->length > 256) return false;
      std::memset(png.paletteAlpha, 255, sizeof png.paletteAlpha);
      std::memcpy(png.paletteAlpha, trns->data, trns->length);
      return true;
    default:
      return false;
  }
}

struct Free {
  void operator()(uint8_t* p) const { std::free(p); }
};

// One decompressor per thread, made on first use: allocating its tables for every picture
// costs more than inflating a small icon.
struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

libdeflate_decompressor* Decompressor() {
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(
      libdeflate_alloc_decompressor());
  return d.get();
}

// Joins the IDAT payloads and inflates them in one call into a buffer that must end up exactly
// as large as the passes need.
bool InflateImage(PngDecoder& png) {
  uint64_t idatSize = 0;
  for (const PngChunk& chunk : png.chunks) {
    if (IsType(chunk, "IDAT")) idatSize += chunk.length;
  }
  if (idatSize == 0) return false;

  PngPass passes[7];
  const int passCount = PngPasses(png, passes);
  uint64_t expected = 0;
  for (int p = 0; p < passCount; ++p) expected += passes[p].rowBytes * passes[p].rows;
  if (expected == 0 || expected > idatSize * kMaxInflateRatio) return false;
  if (expected > 0xFFFFFFFFu) return false;  // cannot happen under PNG_MAX_SIDE; kept as a guard

  // One IDAT (the usual case for small files) is inflated where it lies; several are joined.
  // Chunk payloads all lie inside the file, so idatSize is below fileSize and fits 32 bits.
  const uint8_t* single = nullptr;
  uint32_t idatCount = 0;
  for (const PngChunk& chunk : png.chunks) {
    if (IsType(chunk, "IDAT") && chunk.length > 0) {
      single = chunk.data;
      ++idatCount;
    }
  }
  std::unique_ptr<uint8_t, Free> joined;
  const uint8_t* idat = single;
  if (idatCount > 1) {
    joined.reset(static_cast<uint8_t*>(std::malloc(size_t(idatSize))));
    if (!joined) return false;
    uint8_t* at = joined.get();
    for (const PngChunk& chunk : png.chunks) {
      if (!IsType(chunk, "IDAT")) continue;
      std::memcpy(at, chunk.data, chunk.length);
      at += chunk.length;
    }
    idat = joined.get();
  }

  // Exactly the expected size: libdeflate refuses a stream that ends short of it or runs past
  // it, and checks the stream's Adler-32, so a success is the whole image and nothing else.
  uint8_t* inflated = PngAllocate(size_t(expected));
  bool ok = false;
  if (inflated) {
    libdeflate_decompressor* d = Decompressor();
    ok = d && libdeflate_zlib_decompress(d, idat, size_t(idatSize), inflated, size_t(expected),
                                         nullptr) == LIBDEFLATE_SUCCESS;
  }
  if (!ok) {
    std::free(inflated);
    return false;
  }
  png.imageData = inflated;
  png.imageDataSize = uint32_t(expected);
  return true;
}

}  // namespace

int PngPasses(const PngDecoder& png, PngPass passes[7]) {
  static const uint8_t kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  const int count = png.interlace ? 7 : 1;
  const uint64_t bitsPerSample = png.bitDepth;
  const uint64_t channels = Channels(png.colourType);
  for (int p = 0; p < count; ++p) {
    PngPass& pass = passes[p];
    pass = PngPass();
    if (png.interlace) {
      pass.xStart = kAdam7[p][0];
      pass.yStart = kAdam7[p][1];
      pass.xStep = kAdam7[p][2];
      pass.yStep = kAdam7[p][3];
    }
    // 64-bit sums: width + step must not wrap even for a width read straight from a file.
    if (uint64_t(png.width) > pass.xStart) {
      pass.width = uint32_t((uint64_t(png.width) + pass.xStep - pass.xStart - 1) / pass.xStep);
    }
    if (uint64_t(png.height) > pass.yStart) {
      pass.rows = uint32_t((uint64_t(png.height) + pass.yStep - pass.yStart - 1) / pass.yStep);
    }
    if (pass.width > 0) {
      pass.rowBytes = (uint64_t(pass.width) * bitsPerSample + 7) / 8 * channels + 1;
    }
  }
  return count;
}

int PngReadChunk(PngDecoder& png, PngChunk& chunk) {
  if (png.readOffset > png.fileSize || png.fileSize - png.readOffset < 8) return 0;
  const uint8_t* at = png.fileData + png.readOffset;
  chunk.length = ReadBe32(at);
  std::memcpy(chunk.type, at + 4, 4);
  chunk.data = at + 8;
  // In 64 bits, so a length near 2^32 cannot wrap the bound and pass.
  const uint64_t end = uint64_t(png.readOffset) + chunk.length + 12;
  if (end > png.fileSize) return 0;
  chunk.crc = ReadBe32(chunk.data + chunk.length);
  // Type and payload are contiguous, so one pass covers both.
  const uint32_t crc = libdeflate_crc32(0, at + 4, size_t(chunk.length) + 4);
  png.readOffset = uint32_t(end);
  return crc == chunk.crc ? -1 : 0;
}

void PngParse(PngDecoder& png) {
  png.valid = 0;
  // The cheap checks come before the inflate so a bad file costs no decompression.
  if (!ReadChunkList(png)) return;
  PngSetError("has a damaged or unsupported IHDR header");
  if (!ReadHeader(png)) return;
  PngSetError("has a missing or damaged palette");
  if (!ReadPalette(png)) return;
  PngSetError("has a damaged tRNS chunk");
  if (!ReadTransparency(png)) return;
  PngSetError("has damaged image data (IDAT)");
  if (!InflateImage(png)) return;
  PngSetError("");
  png.valid = -1;
}

void PngRelease(PngDecoder& png) {
  std::free(png.imageData);
  png.imageData = nullptr;
  png.imageDataSize = 0;
  png.chunks.clear();
  png.chunks.shrink_to_fit();
  png.chunkCount = 0;
}
