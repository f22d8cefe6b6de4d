// SPDX-License-Identifier: GPL-3.0-or-later
// PNG decoder on small crafted files: pixel layouts, transparency, and every rejection rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/png.h"
#include "png_fixture.h"

namespace {

// Owns a buffer returned by the decoder and hands it to FreePng when the scope ends, failed
// decodes included, since the pointer is then null. Copying is deleted so that no buffer is freed
// twice.
struct Pixels {
  uint8_t* data = nullptr;
  explicit Pixels(uint8_t* p) : data(p) {}
  ~Pixels() { FreePng(data); }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;
};

// Returns Pixels by value even though its copy constructor is deleted; this builds because C++17
// constructs the return value directly in the caller. Format 3 is the default because most tests
// read bottom-row-first RGBA bytes.
Pixels Decode(const Bytes& file, int format = 3) {
  return Pixels(DecodePng(file.data(), file.size(), format));
}

// 2x2 RGBA8, unfiltered: red, green / blue, white half-transparent.
Bytes Rgba2x2() {
  PngHeader h;
  h.width = 2;
  h.height = 2;
  // Each row is a filter byte of 0 followed by two RGBA pixels, so 9 bytes a row and 18 in all.
  // The all-zero 18-byte raw data used in later tests has this size for the same reason.
  return MakePng(h, {0, 255, 0, 0, 255, 0, 255, 0, 255,  //
                     0, 0, 0, 255, 255, 255, 255, 255, 128});
}

TEST(PngDecode, Format3IsBottomRowFirstInRgbaBytes) {
  Pixels p = Decode(Rgba2x2(), 3);
  ASSERT_NE(p.data, nullptr);
  const uint8_t want[16] = {0, 0, 255, 255, 255, 255, 255, 128,  // bottom row: blue, white
                            255, 0, 0, 255, 0, 255, 0, 255};     // top row: red, green
  EXPECT_EQ(0, std::memcmp(p.data, want, 16));
}

TEST(PngDecode, Formats1And2HoldArgbWordsTopRowFirst) {
  Pixels f1 = Decode(Rgba2x2(), 1);
  ASSERT_NE(f1.data, nullptr);
  // The first 16-bit little-endian word is width * 8 + 4 = 20 and the second is the height, 2. The
  // narrow-width check further down relies on the same rule.
  const uint8_t head1[4] = {2 * 8 + 4, 0, 2, 0};
  EXPECT_EQ(0, std::memcmp(f1.data, head1, 4));
  // Word A<<24 | R<<16 | G<<8 | B little-endian: bytes B, G, R, A.
  const uint8_t red[4] = {0, 0, 255, 255};
  const uint8_t white[4] = {255, 255, 255, 128};
  EXPECT_EQ(0, std::memcmp(f1.data + 4, red, 4));
  // Pixels come right after the 4-byte header and rows are packed. White is the fourth pixel, so
  // it sits 3 * 4 = 12 bytes after red.
  EXPECT_EQ(0, std::memcmp(f1.data + 4 + 12, white, 4));

  Pixels f2 = Decode(Rgba2x2(), 2);
  ASSERT_NE(f2.data, nullptr);
  const uint32_t head2[8] = {7, 4, 2, 2, 32, 0, 0, 0};
  // Eight 32-bit words make a 32-byte header, with width and height in the third and fourth words.
  EXPECT_EQ(0, std::memcmp(f2.data, head2, 32));
  EXPECT_EQ(0, std::memcmp(f2.data + 32, red, 4));
  // Here the second row begins 32 bytes after the first, so a format 2 row takes more room than
  // its 8 bytes of pixels. White, the second pixel of that row, is therefore 4 bytes further on.
  EXPECT_EQ(0, std::memcmp(f2.data + 32 + 32 + 4, white, 4));
}

TEST(PngDecode, OneBitGreyRowIgnoresPaddingBits) {
  PngHeader h;
  h.width = 10;
  h.height = 1;
  h.bitDepth = 1;
  h.colourType = 0;
  // Pixels 1010101011, then six padding bits set to 1 that must not become pixels.
  Pixels p = Decode(MakePng(h, {0, 0xAA, 0xFF}));
  ASSERT_NE(p.data, nullptr);
  for (int x = 0; x < 10; ++x) {
    const uint8_t grey = (x % 2 == 0 || x >= 8) ? 255 : 0;
    EXPECT_EQ(p.data[x * 4], grey) << "x " << x;
    EXPECT_EQ(p.data[x * 4 + 3], 255) << "x " << x;
  }
}

TEST(PngDecode, Adam7OnePixelComesFromPassOne) {
  PngHeader h;
  h.interlace = 1;
  // With the header's defaults, the four bytes after the filter byte form a single RGBA pixel.
  // Only Adam7 pass one is non-empty here, so those bytes must come out unchanged.
  Pixels p = Decode(MakePng(h, {0, 10, 20, 30, 40}));
  ASSERT_NE(p.data, nullptr);
  const uint8_t want[4] = {10, 20, 30, 40};
  EXPECT_EQ(0, std::memcmp(p.data, want, 4));
}

TEST(PngDecode, TransparencyChunks) {
  struct Case {
    const char* name;
    uint8_t colourType;
    uint8_t bitDepth;
    Bytes raw;                 // one row of 3 pixels, filter byte first
    std::vector<Bytes> extra;  // PLTE / tRNS
    uint8_t alpha[3];
  };
  // Three palette entries of three bytes each.
  const Bytes plte = PngChunkBytes("PLTE", {1, 2, 3, 4, 5, 6, 7, 8, 9});
  const Case cases[] = {
      {"palette with 2-entry tRNS: later indexes opaque", 3, 8, {0, 0, 1, 2},
       {plte, PngChunkBytes("tRNS", {0, 77})}, {0, 77, 255}},
      {"grey key 0 makes black transparent", 0, 8, {0, 0, 1, 0},
       {PngChunkBytes("tRNS", {0, 0})}, {0, 255, 0}},
      {"grey 16 compares the whole sample", 0, 16, {0, 1, 2, 1, 3, 0, 0},
       {PngChunkBytes("tRNS", {1, 2})}, {0, 255, 255}},
      {"rgb key", 2, 8, {0, 1, 2, 3, 1, 2, 4, 1, 2, 3},
       {PngChunkBytes("tRNS", {0, 1, 0, 2, 0, 3})}, {0, 255, 0}},
      {"PLTE in an RGB image is ignored", 2, 8, {0, 1, 2, 3, 1, 2, 4, 1, 2, 3}, {plte},
       {255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PngHeader h;
    h.width = 3;
    h.colourType = c.colourType;
    h.bitDepth = c.bitDepth;
    Pixels p = Decode(MakePng(h, c.raw, c.extra));
    ASSERT_NE(p.data, nullptr);
    // Only the alpha byte of each output pixel is checked. In the grey and RGB cases each tRNS
    // sample is two big-endian bytes: the 16-bit key 0x0102 matches the first sample of 1,2 and
    // not 1,3 or 0,0.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(p.data[x * 4 + 3], c.alpha[x]) << "x " << x;
  }
}

TEST(PngDecode, PaletteIndexPastThePaletteIsBlack) {
  PngHeader h;
  h.width = 2;
  h.colourType = 3;
  // The palette has one entry, so index 200 has no colour. It comes out as opaque black instead of
  // failing the decode.
  Pixels p = Decode(MakePng(h, {0, 0, 200}, {PngChunkBytes("PLTE", {9, 8, 7})}));
  ASSERT_NE(p.data, nullptr);
  const uint8_t want[8] = {9, 8, 7, 255, 0, 0, 0, 255};
  EXPECT_EQ(0, std::memcmp(p.data, want, 8));
}

// Replaces the IHDR of a file made by MakePng (it sits at byte 8) and fixes its CRC.
Bytes WithIhdr(Bytes file, const Bytes& payload) {
  const Bytes chunk = PngChunkBytes("IHDR", payload);
  Bytes out(file.begin(), file.begin() + 8);
  out.insert(out.end(), chunk.begin(), chunk.end());
  // The old IHDR is 25 bytes: length 4, type 4, payload 13 and CRC 4. Skipping a fixed 25 keeps
  // the rest of the file intact even when the new payload is shorter.
  out.insert(out.end(), file.begin() + 8 + 25, file.end());
  return out;
}

Bytes Appended(Bytes file, const Bytes& tail) {
  file.insert(file.end(), tail.begin(), tail.end());
  return file;
}

// A file whose image data is `streams` as given, one IDAT each, already compressed.
Bytes WithIdats(const PngHeader& h, const std::vector<Bytes>& streams) {
  Bytes out = PngSignature();
  auto add = [&out](const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); };
  add(PngChunkBytes("IHDR", IhdrPayload(h)));
  // Each stream goes in as the IDAT payload exactly as given, without Deflate. This lets a test
  // split, empty or spoil the zlib stream.
  for (const Bytes& s : streams) add(PngChunkBytes("IDAT", s));
  add(PngChunkBytes("IEND", {}));
  return out;
}

TEST(PngDecode, RejectsBrokenFiles) {
  const Bytes good = Rgba2x2();
  PngHeader h;
  h.width = 2;
  h.height = 2;
  const Bytes raw(18, 0);
  auto header = [&](auto change) {
    PngHeader x = h;
    change(x);
    return IhdrPayload(x);
  };
  Bytes badSignature = good;
  // A change to one byte of the 8-byte signature.
  badSignature[3] = 'g';
  // Apart from the trailing 1, this matches the "good with a tEXt chunk" control, which must
  // decode. That isolates the CRC as the cause of the rejection.
  Bytes badCrc = MakePng(h, raw, {PngChunkBytes("tEXt", {'a', 0, 'b'}, 1)});
  // The last 12 bytes are the IEND chunk, whose payload is empty: length 4, type 4 and CRC 4.
  Bytes noIend(good.begin(), good.end() - 12);
  Bytes twoChunks = PngSignature();
  for (const Bytes& c : {PngChunkBytes("IHDR", IhdrPayload(h)), PngChunkBytes("IEND", {})}) {
    twoChunks.insert(twoChunks.end(), c.begin(), c.end());
  }
  Bytes noIdat = PngSignature();
  for (const Bytes& c : {PngChunkBytes("IHDR", IhdrPayload(h)), PngChunkBytes("tEXt", {'a', 0}),
                         PngChunkBytes("IEND", {})}) {
    noIdat.insert(noIdat.end(), c.begin(), c.end());
  }
  // The size query reads bytes 16 to 23, here the tEXt payload claiming 4096 x 4096; the
  // decoded image must never be another size than the query reports.
  Bytes ihdrSecond = PngSignature();
  for (const Bytes& c : {PngChunkBytes("tEXt", {0, 0, 16, 0, 0, 0, 16, 0, 'a', 0}),
                         PngChunkBytes("IHDR", IhdrPayload(h)), PngChunkBytes("IDAT", Deflate(raw)),
                         PngChunkBytes("IEND", {})}) {
    ihdrSecond.insert(ihdrSecond.end(), c.begin(), c.end());
  }
  Bytes shortIhdr = IhdrPayload(h);
  shortIhdr.pop_back();
  PngHeader palette = h;
  palette.colourType = 3;
  PngHeader grey = h;
  grey.colourType = 0;
  PngHeader rgb = h;
  rgb.colourType = 2;
  // The zlib stream of the good image, split, spoilt in its Adler-32, or cut before it.
  const Bytes stream = Deflate(raw);
  const size_t half = stream.size() / 2;
  // The cast to long gives the iterator arithmetic a signed offset.
  const Bytes head(stream.begin(), stream.begin() + long(half));
  const Bytes tail(stream.begin() + long(half), stream.end());
  Bytes badAdler = stream;
  // The last four bytes of a zlib stream are its Adler-32, so flipping the lowest bit of the final
  // byte spoils only the checksum.
  badAdler.back() ^= 1;
  const Bytes noAdler(stream.begin(), stream.end() - 4);

  struct Case {
    const char* name;
    Bytes file;
  };
  // The same constructions without their fault decode, so each rejection below is its own.
  const Case controls[] = {
      {"good", good},
      {"good with a tEXt chunk", MakePng(h, raw, {PngChunkBytes("tEXt", {'a', 0, 'b'})})},
      {"palette", MakePng(palette, {0, 0, 0, 0, 0, 0}, {PngChunkBytes("PLTE", Bytes(256 * 3, 1)),
                                                         PngChunkBytes("tRNS", Bytes(256, 1))})},
      {"grey tRNS", MakePng(grey, {0, 0, 0, 0, 0, 0}, {PngChunkBytes("tRNS", {0, 0})})},
      {"RGB tRNS", MakePng(rgb, Bytes(14, 0), {PngChunkBytes("tRNS", Bytes(6, 0))})},
      {"filter type 4", MakePng(h, {0, 1, 2, 3, 4, 5, 6, 7, 8, 4, 1, 2, 3, 4, 5, 6, 7, 8})},
      {"stream over two IDATs", WithIdats(h, {head, tail})},
      {"stream over three IDATs, one empty", WithIdats(h, {head, {}, tail})},
      {"empty IDAT before the stream", WithIdats(h, {{}, stream})},
      {"bytes after the stream's end", WithIdats(h, {stream, {0, 0}})},
  };
  for (const Case& c : controls) {
    SCOPED_TRACE(c.name);
    Pixels p = Decode(c.file);
    ASSERT_NE(p.data, nullptr);
  }
  const Case cases[] = {
      {"bad signature", badSignature},
      {"one byte after IEND", Appended(good, {0})},
      {"CRC wrong in an ancillary chunk", badCrc},
      {"IEND missing", noIend},
      {"only two chunks", twoChunks},
      {"no IDAT", noIdat},
      {"IHDR of 12 bytes", WithIhdr(good, shortIhdr)},
      {"IHDR after another chunk", ihdrSecond},
      {"width 0", WithIhdr(good, header([](PngHeader& x) { x.width = 0; }))},
      {"height 0", WithIhdr(good, header([](PngHeader& x) { x.height = 0; }))},
      {"colour type 1", WithIhdr(good, header([](PngHeader& x) { x.colourType = 1; }))},
      {"colour type 7", WithIhdr(good, header([](PngHeader& x) { x.colourType = 7; }))},
      {"RGB of depth 4", WithIhdr(good, header([](PngHeader& x) {
         x.colourType = 2;
         x.bitDepth = 4;
       }))},
      {"palette of depth 16", WithIhdr(good, header([](PngHeader& x) {
         x.colourType = 3;
         x.bitDepth = 16;
       }))},
      {"grey of depth 3", WithIhdr(good, header([](PngHeader& x) {
         x.colourType = 0;
         x.bitDepth = 3;
       }))},
      {"compression 1", WithIhdr(good, header([](PngHeader& x) { x.compression = 1; }))},
      {"filter method 1", WithIhdr(good, header([](PngHeader& x) { x.filterMethod = 1; }))},
      {"interlace 2", WithIhdr(good, header([](PngHeader& x) { x.interlace = 2; }))},
      {"palette image without PLTE", MakePng(palette, {0, 0, 0, 0, 0, 0})},
      {"PLTE of 257 entries", MakePng(palette, {0, 0, 0, 0, 0, 0},
                                      {PngChunkBytes("PLTE", Bytes(257 * 3, 1))})},
      {"tRNS of 257 entries", MakePng(palette, {0, 0, 0, 0, 0, 0},
                                      {PngChunkBytes("PLTE", Bytes(3, 1)),
                                       PngChunkBytes("tRNS", Bytes(257, 1))})},
      {"tRNS in an RGBA image", MakePng(h, raw, {PngChunkBytes("tRNS", {0, 0})})},
      {"grey tRNS of 3 bytes", MakePng(grey, {0, 0, 0, 0, 0, 0},
                                       {PngChunkBytes("tRNS", {0, 0, 0})})},
      {"RGB tRNS of 4 bytes", MakePng(rgb, Bytes(14, 0), {PngChunkBytes("tRNS", {0, 0, 0, 0})})},
      {"filter type 5", MakePng(h, {0, 1, 2, 3, 4, 5, 6, 7, 8, 5, 1, 2, 3, 4, 5, 6, 7, 8})},
      {"inflated data one byte short", MakePng(h, Bytes(17, 0))},
      {"inflated data one byte long", MakePng(h, Bytes(19, 0))},
      {"Adler-32 wrong", WithIdats(h, {badAdler})},
      {"Adler-32 wrong over two IDATs", WithIdats(h, {head, Bytes(tail.begin(), tail.end() - 1),
                                                      {uint8_t(badAdler.back())}})},
      {"stream cut before its Adler-32", WithIdats(h, {noAdler})},
      {"stream's second half missing", WithIdats(h, {head})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every broken file must be refused in all three output formats.
    for (int format = 1; format <= 3; ++format) {
      Pixels p = Decode(c.file, format);
      EXPECT_EQ(p.data, nullptr) << "format " << format;
    }
  }
  // Formats outside 1 to 3 are refused even for a valid file.
  for (int format : {0, 4, -1}) {
    Pixels p = Decode(good, format);
    EXPECT_EQ(p.data, nullptr) << "format " << format;
  }
  EXPECT_EQ(DecodePng(nullptr, 100, 3), nullptr);
  // The first 48 bytes of the good file end inside its chunks.
  EXPECT_EQ(DecodePng(good.data(), 48, 3), nullptr);
}

TEST(PngDecode, TheLastErrorSaysWhyAFileWasRefused) {
  const Bytes good = Rgba2x2();
  PngHeader h;
  h.width = 2;
  h.height = 2;
  Bytes badSignature = good;
  badSignature[3] = 'g';
  Bytes shortIhdr = IhdrPayload(h);
  shortIhdr.pop_back();
  PngHeader palette = h;
  palette.colourType = 3;
  const struct {
    const char* name;
    Bytes file;
    const char* says;
  } cases[] = {
      {"bad signature", badSignature, "is not a PNG file"},
      {"text, not a PNG", Bytes(100, 'x'), "is not a PNG file"},
      {"a few bytes", Bytes(good.begin(), good.begin() + 20), "too short"},
      {"wrong CRC", MakePng(h, Bytes(18, 0), {PngChunkBytes("tEXt", {'a', 0, 'b'}, 1)}),
       "damaged chunk"},
      {"cut short", Bytes(good.begin(), good.end() - 5), "damaged chunk"},
      {"IEND missing", Bytes(good.begin(), good.end() - 12), "IEND"},
      {"IHDR of 12 bytes", WithIhdr(good, shortIhdr), "IHDR"},
      {"no PLTE", MakePng(palette, {0, 0, 0, 0, 0, 0}), "palette"},
      {"bad tRNS", MakePng(h, Bytes(18, 0), {PngChunkBytes("tRNS", {0, 0})}), "tRNS"},
      {"short image data", MakePng(h, Bytes(17, 0)), "image data"},
      {"filter type 5", MakePng(h, {0, 1, 2, 3, 4, 5, 6, 7, 8, 5, 1, 2, 3, 4, 5, 6, 7, 8}),
       "filter"},
      {"good", good, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pixels p = Decode(c.file);
    // A case is expected to fail exactly when its message text is non-empty.
    EXPECT_EQ(p.data == nullptr, *c.says != 0);
    if (*c.says) {
      EXPECT_NE(std::string(PngLastError()).find(c.says), std::string::npos) << PngLastError();
    } else {
      // The good file comes last, after failures, so this shows that a successful decode leaves
      // the last error empty and does not keep a stale message.
      EXPECT_STREQ(PngLastError(), "");
    }
  }
}

TEST(PngDecode, OversizedAndWrappingSizesAreRefused) {
  struct Case {
    const char* name;
    PngHeader header;
    Bytes raw;
    bool accepted;
  };
  auto make = [](uint32_t w, uint32_t h, uint8_t depth, uint8_t colour) {
    PngHeader x;
    x.width = w;
    x.height = h;
    x.bitDepth = depth;
    x.colourType = colour;
    return x;
  };
  const Case cases[] = {
      // In 32 bits the row of 2^30 RGBA pixels is 2^32 + 1 bytes, i.e. 1: four filter bytes
      // would then pass as the whole image and width * height * 4 would wrap to 0.
      {"row bytes wrapping to 1", make(1u << 30, 4, 8, 6), Bytes(4, 0), false},
      {"2^16 x 2^16 RGBA16, 2^35 bytes", make(65536, 65536, 16, 6), Bytes(64, 0), false},
      {"width 16385", make(16385, 1, 1, 0), Bytes(2050, 0), false},
      {"height 16385", make(1, 16385, 1, 0), Bytes(2 * 16385, 0), false},
      {"width 16384", make(16384, 1, 1, 0), Bytes(2049, 0), true},
      {"height 16384", make(1, 16384, 1, 0), Bytes(2 * 16384, 0), true},
      // A full-size image claimed by a few bytes of data cannot inflate that far; refused
      // before its buffers are taken.
      {"16384 x 16384 from 30 bytes", make(16384, 16384, 8, 6), Bytes(8, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pixels p = Decode(MakePng(c.header, c.raw), 3);
    EXPECT_EQ(p.data != nullptr, c.accepted);
  }
  // Format 1 keeps the width in 13 bits of its header; wider images have no format 1 result.
  Pixels narrow = Decode(MakePng(make(8191, 1, 1, 0), Bytes(1025, 0)), 1);
  ASSERT_NE(narrow.data, nullptr);
  // For width 8191, 8191 * 8 + 4 = 65532 fits in the 16-bit word. For 8192 it would be 65540,
  // which no longer fits.
  EXPECT_EQ(narrow.data[0] | narrow.data[1] << 8, 8191 * 8 + 4);
  Pixels wide = Decode(MakePng(make(8192, 1, 1, 0), Bytes(1025, 0)), 1);
  EXPECT_EQ(wide.data, nullptr);
}

TEST(PngDecode, ChunkLengthNearTwoToThe32DoesNotWrap) {
  const Bytes good = Rgba2x2();
  for (uint32_t length : {0xFFFFFFFFu, 0xFFFFFFF4u, 0xFFFFFFF0u, 0x80000000u}) {
    SCOPED_TRACE(length);
    // An ancillary chunk claiming `length` bytes, placed after IHDR with the rest following.
    Bytes file(good.begin(), good.begin() + 33);
    AppendBe32(file, length);
    file.insert(file.end(), {'t', 'E', 'X', 't'});
    file.insert(file.end(), good.begin() + 33, good.end());
    Pixels p = Decode(file);
    EXPECT_EQ(p.data, nullptr);

    PngDecoder png;
    png.fileData = file.data();
    png.fileSize = uint32_t(file.size());
    png.readOffset = 33;
    PngChunk chunk;
    // The declared length plus the 12 bytes of length, type and CRC reaches 2^32 for 0xFFFFFFF4,
    // which is 0 in 32 bits. Reading this one chunk directly at offset 33 shows the length is
    // checked against the file size rather than wrapping.
    EXPECT_EQ(PngReadChunk(png, chunk), 0);
  }
}

TEST(PngSize, ReadsIhdrSizeOrLeavesOutputsAlone) {
  const Bytes good = Rgba2x2();
  uint32_t w = 7, h = 9;
  // Success is reported as -1, not 1.
  EXPECT_EQ(PngGetSizeFromMemory(good.data(), good.size(), w, h), -1);
  EXPECT_EQ(w, 2u);
  EXPECT_EQ(h, 2u);

  w = 7, h = 9;
  Bytes bad = good;
  bad[0] = 0;
  EXPECT_EQ(PngGetSizeFromMemory(bad.data(), bad.size(), w, h), 0);
  // The size lies in bytes 16 to 23, so 23 bytes are one too few.
  EXPECT_EQ(PngGetSizeFromMemory(good.data(), 23, w, h), 0);
  EXPECT_EQ(PngGetSize(std::string(GM_BINARY_DIR) + "/no/such.png", w, h), 0);
  // After the three failures, the 7 and 9 placed before them are still there.
  EXPECT_EQ(w, 7u);
  EXPECT_EQ(h, 9u);
}

TEST(PngLoad, ReadsWholeFilesAndRefusesEmptyOnes) {
  const std::string path = std::string(GM_BINARY_DIR) + "/png_load_test.png";
  const Bytes good = Rgba2x2();
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(good.data(), 1, good.size(), f);
  std::fclose(f);
  uint32_t w = 0, h = 0;
  EXPECT_EQ(PngGetSize(path, w, h), -1);
  EXPECT_EQ(w, 2u);
  Pixels p(LoadPng(path, 3));
  ASSERT_NE(p.data, nullptr);
  EXPECT_EQ(p.data[8], 255);  // top-left red lands in the last row of format 3

  f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // A file of zero bytes is refused, as is a path that does not exist.
  EXPECT_EQ(LoadPng(path, 3), nullptr);
  EXPECT_EQ(LoadPng(path + ".missing", 3), nullptr);
  std::remove(path.c_str());
}

}  // namespace
