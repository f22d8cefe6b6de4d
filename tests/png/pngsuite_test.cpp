// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG conformance suite: our pixels against libpng's, the three formats against each other.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/png.h"

namespace {

namespace fs = std::filesystem;

// Result of decoding one file with libpng: ok is set only once the whole image has been read, and
// rgba then holds width times height pixels of four bytes each.
struct Reference {
  bool ok = false;
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;  // top row first
};

// Lists the .png files in the directory named by GM_PNGSUITE, sorted so the tests visit them in a
// fixed order. A missing directory sets error instead of throwing and gives an empty list, which
// only CorpusIsThere notices; the other tests then pass with nothing checked.
std::vector<fs::path> SuiteFiles() {
  std::vector<fs::path> files;
  const fs::path dir = fs::path(GM_PNGSUITE);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A file whose name begins with x is treated as broken input that every format must refuse.
bool IsCorrupt(const fs::path& file) { return file.filename().string()[0] == 'x'; }

// An unopenable file gives an empty vector.
std::vector<uint8_t> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// libpng with the transforms that give what our decoder promises: palette and low depths
// expanded, grey to RGB, tRNS to alpha, 16 bits cut to their high byte, no gamma.
Reference DecodeWithLibpng(const fs::path& file) {
  Reference ref;
  FILE* fp = std::fopen(file.c_str(), "rb");
  if (!fp) return ref;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  // libpng jumps back here on any error, the deliberate longjmp below included, so both structs
  // and the file are released and ok stays false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(fp);
    ref.ok = false;
    return ref;
  }
  png_init_io(png, fp);
  png_read_info(png, info);
  ref.width = png_get_image_width(png, info);
  ref.height = png_get_image_height(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // After the transforms every row must be four bytes per pixel; any other row size is handled as
  // a libpng failure, so png_read_image never writes past rgba.
  if (png_get_rowbytes(png, info) != size_t(ref.width) * 4) longjmp(png_jmpbuf(png), 1);
  ref.rgba.assign(size_t(ref.width) * ref.height * 4, 0);
  // Row pointers into rgba, top row first, so libpng writes straight into the reference;
  // png_set_interlace_handling makes png_read_image return interlaced files as full rows.
  for (uint32_t y = 0; y < ref.height; ++y) rows.push_back(&ref.rgba[size_t(y) * ref.width * 4]);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(fp);
  ref.ok = true;
  return ref;
}

// Owns a decoder buffer and passes it to FreePng when the scope ends, so an ASSERT that returns
// early still frees it; copying is deleted so the buffer is freed once.
struct Pixels {
  uint8_t* data = nullptr;
  explicit Pixels(uint8_t* p) : data(p) {}
  ~Pixels() { FreePng(data); }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;
};

// Little-endian word: bytes 01 02 00 00 give 0x201.
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

TEST(PngSuite, CorpusIsThere) {
  const auto files = SuiteFiles();
  // The exact count makes a lost or partly copied corpus fail here.
  EXPECT_EQ(files.size(), 175u) << "pngsuite corpus under " << GM_PNGSUITE;
}

TEST(PngSuite, ValidFilesMatchLibpngInFormat3) {
  for (const fs::path& file : SuiteFiles()) {
    if (IsCorrupt(file)) continue;
    SCOPED_TRACE(file.filename().string());
    const Reference ref = DecodeWithLibpng(file);
    ASSERT_TRUE(ref.ok) << "libpng cannot read it";

    uint32_t width = 0, height = 0;
    ASSERT_EQ(PngGetSize(file.string(), width, height), -1);
    EXPECT_EQ(width, ref.width);
    EXPECT_EQ(height, ref.height);

    Pixels ours(LoadPng(file.string(), 3));
    ASSERT_NE(ours.data, nullptr);
    // Format 3 is bottom row first; compare row by row and name the first differing pixel.
    const size_t rowBytes = size_t(width) * 4;
    for (uint32_t y = 0; y < height; ++y) {
      const uint8_t* want = &ref.rgba[size_t(y) * rowBytes];
      // Ours is stored bottom row first: with a height of 32, reference row 0 is compared with our
      // row 31.
      const uint8_t* got = ours.data + size_t(height - 1 - y) * rowBytes;
      if (std::memcmp(want, got, rowBytes) == 0) continue;
      size_t i = 0;
      while (want[i] == got[i]) ++i;
      ADD_FAILURE() << "pixel (" << i / 4 << ", " << y << ") byte " << i % 4 << ": libpng "
                    << int(want[i]) << ", ours " << int(got[i]);
      break;
    }
  }
}

TEST(PngSuite, CorruptFilesAreRejectedInEveryFormat) {
  for (const fs::path& file : SuiteFiles()) {
    if (!IsCorrupt(file)) continue;
    SCOPED_TRACE(file.filename().string());
    for (int format = 1; format <= 3; ++format) {
      Pixels ours(LoadPng(file.string(), format));
      EXPECT_EQ(ours.data, nullptr) << "format " << format;
    }
  }
}

TEST(PngSuite, Formats1And2HoldTheSamePixelsAsFormat3) {
  for (const fs::path& file : SuiteFiles()) {
    if (IsCorrupt(file)) continue;
    SCOPED_TRACE(file.filename().string());
    const std::vector<uint8_t> bytes = ReadFile(file);
    uint32_t width = 0, height = 0;
    ASSERT_EQ(PngGetSizeFromMemory(bytes.data(), bytes.size(), width, height), -1);
    Pixels f1(DecodePng(bytes.data(), bytes.size(), 1));
    Pixels f2(DecodePng(bytes.data(), bytes.size(), 2));
    Pixels f3(DecodePng(bytes.data(), bytes.size(), 3));
    ASSERT_NE(f1.data, nullptr);
    ASSERT_NE(f2.data, nullptr);
    ASSERT_NE(f3.data, nullptr);

    // Format 1 opens with two little-endian 16-bit fields: the first must equal width*8+4 (36 for
    // width 4), the second the height; its pixels start at byte 4.
    EXPECT_EQ(f1.data[0] | (f1.data[1] << 8), int(width * 8 + 4));
    EXPECT_EQ(f1.data[2] | (f1.data[3] << 8), int(height));
    // Format 2 rows are rounded up to a multiple of 32 bytes: width 3 needs 12 bytes and gets 32,
    // width 9 needs 36 and gets 64. Its header is eight 32-bit words, so its pixels start at byte
    // 32.
    const uint32_t pitch = (width * 4 + 31) / 32 * 32;
    const uint32_t header2[8] = {7, 4, width, height, pitch, 0, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Le32(f2.data + 4 * i), header2[i]) << "word " << i;

    bool same = true;
    for (uint32_t y = 0; y < height && same; ++y) {
      for (uint32_t x = 0; x < width && same; ++x) {
        const uint8_t* rgba = f3.data + (size_t(height - 1 - y) * width + x) * 4;
        // Both formats hold a pixel as one word with alpha in the top byte, then red, green and
        // blue.
        const uint32_t word = uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 |
                              uint32_t(rgba[1]) << 8 | rgba[2];
        const uint32_t w1 = Le32(f1.data + 4 + (size_t(y) * width + x) * 4);
        const uint32_t w2 = Le32(f2.data + 32 + size_t(y) * pitch + size_t(x) * 4);
        EXPECT_EQ(w1, word) << "format 1 at (" << x << ", " << y << ")";
        EXPECT_EQ(w2, word) << "format 2 at (" << x << ", " << y << ")";
        // Stopping at the first mismatch keeps a broken file to two failures instead of one per
        // pixel.
        same = w1 == word && w2 == word;
      }
    }
    // Row padding of format 2 stays zero.
    for (uint32_t y = 0; y < height; ++y) {
      for (uint32_t i = width * 4; i < pitch; ++i) {
        ASSERT_EQ(f2.data[32 + size_t(y) * pitch + i], 0) << "row " << y;
      }
    }
  }
}

}  // namespace
