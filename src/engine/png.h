// SPDX-License-Identifier: GPL-3.0-or-later
// PNG decoder: turns a PNG file (any colour type, bit depth, Adam7) into 32-bit pixels.
//
// Interface:
//   PngGetSize(path, width, height)              -> -1 and the IHDR size, or 0 (outputs untouched)
//   PngGetSizeFromMemory(bytes, size, w, h)      -> the same on a memory image
//   LoadPng(path, format) / DecodePng(data, size, format) -> zero-filled pixel buffer or nullptr;
//     format 1: 4-byte header (u16 width*8+4, u16 height), top row first, words A<<24|R<<16|G<<8|B
//     format 2: 32-byte header (7, 4, width, height, pitch, 0, 0, 0), rows of `pitch` bytes,
//               top row first, same words as format 1
//     format 3: no header, bottom row first, bytes R, G, B, A (ready for glTexImage2D)
//   FreePng(pixels) releases a result (nullptr is fine).
// Failures are silent: every one gives nullptr, and PngLastError() then says why in words a
// player can act on ("is not a PNG file", "has a damaged chunk", ...); it is "" after a success.
// Images wider or taller than PNG_MAX_SIDE are
// refused, and format 1 refuses widths its 13-bit header field cannot hold.
// The steps (PngReadChunk, PngParse, PngDecode, PngRelease) are exposed for tests and benches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Largest width or height we decode; keeps every size computation far from wrapping.
constexpr uint32_t PNG_MAX_SIDE = 16384;

struct PngChunk {
  uint32_t length = 0;
  char type[4] = {0, 0, 0, 0};
  const uint8_t* data = nullptr;  // points into PngDecoder::fileData
  uint32_t crc = 0;
};

struct PngDecoder {
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t bitDepth = 0;
  uint8_t colourType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  uint8_t compression = 0;
  uint8_t filterMethod = 0;
  uint8_t interlace = 0;   // 0 none, 1 Adam7
  uint8_t palette[256][3] = {};
  uint32_t paletteCount = 0;
  uint8_t* imageData = nullptr;  // IDAT payloads, then the inflated (and later unfiltered) data
  uint32_t imageDataSize = 0;
  uint32_t hasTransparency = 0;  // 0xFFFFFFFF once a tRNS chunk was accepted
  uint8_t paletteAlpha[256] = {};
  uint16_t greyKey = 0;
  uint16_t rgbKey[3] = {0, 0, 0};
  const uint8_t* fileData = nullptr;  // not owned
  uint32_t fileSize = 0;
  uint32_t readOffset = 0;
  uint32_t bytesPerPixel = 0;
  std::vector<PngChunk> chunks;  // every chunk of the file in order
  uint32_t chunkCount = 0;
  int32_t valid = 0;  // -1 once header and data were accepted
};

// Geometry of one pass (the whole image when not interlaced). A pass with no pixels has
// width 0 or rows 0; rowBytes counts the filter-type byte and is 0 when width is 0.
struct PngPass {
  uint32_t xStart = 0, yStart = 0, xStep = 1, yStep = 1;
  uint32_t width = 0, rows = 0;
  uint64_t rowBytes = 0;
};

// Fills `passes` from width, height, bitDepth, colourType and interlace; returns their count
// (1, or 7 for Adam7).
int PngPasses(const PngDecoder& png, PngPass passes[7]);

// Reads the chunk at readOffset into `chunk` and advances past it; 0 when truncated or when the
// CRC does not match (the offset still advances), -1 on success.
int PngReadChunk(PngDecoder& png, PngChunk& chunk);

// Checks signature, chunk list, IHDR, PLTE and tRNS and inflates the image data; sets `valid`.
void PngParse(PngDecoder& png);

// Unfilters the inflated data in place and writes the pixels in `format`; nullptr on failure.
// The inflated data is spent by this, so it runs once per PngParse.
uint8_t* PngDecode(PngDecoder& png, int format);

// Frees what PngParse allocated; the decoder may then be discarded.
void PngRelease(PngDecoder& png);

// Undoes one row's filter: `in` is the filtered row (no filter byte), `out` receives the
// unfiltered one (it may be `in` itself), `prev` is the unfiltered row above (all zeros for the
// first of a pass). Returns 0 for an unknown filter type, -1 otherwise.
int PngUnfilterRow(int filterType, const uint8_t* in, uint8_t* out, const uint8_t* prev,
                   size_t length, uint32_t bytesPerPixel);

// Undoes the filters of `count` consecutive rows. `in` points at the first row's filter byte and
// each row is `rowBytes` long, filter byte included; the unfiltered rows (rowBytes - 1 bytes
// each) go to `out`, `outStride` bytes apart (negative for rows stored bottom up; `in` + 1 with
// a stride of rowBytes unfilters in place). `prev` is the unfiltered row above the first (all
// zeros at the top of a pass). Returns 0 when any row has an unknown filter type, -1 otherwise.
// Several rows at once let 3- and 4-byte pixels be done in step.
int PngUnfilterRows(const uint8_t* in, size_t rowBytes, uint8_t* out, ptrdiff_t outStride,
                    uint32_t count, const uint8_t* prev, uint32_t bytesPerPixel);

// Allocates `size` uninitialised bytes that FreePng releases. Large buffers are offered huge
// pages where the system has them, so filling them costs far fewer page faults.
uint8_t* PngAllocate(size_t size);

int PngGetSize(const std::string& path, uint32_t& width, uint32_t& height);
int PngGetSizeFromMemory(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height);
uint8_t* LoadPng(const std::string& path, int format);
uint8_t* DecodePng(const uint8_t* data, size_t size, int format);
void FreePng(uint8_t* pixels);

// Why the last LoadPng, DecodePng, PngParse or PngDecode of this thread failed; "" after a
// success. PngSetError is how the steps record it.
const char* PngLastError();
void PngSetError(const char* reason);
