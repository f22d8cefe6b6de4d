// SPDX-License-Identifier: GPL-3.0-or-later
// Bit flags of every width, including the field write that spills past its width.
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/bitflags.h"

namespace {

TEST(BitFlags, SetBitsDoesNotCutTheValueToTheField) {
  std::uint8_t v = 0xFF;
  SetBits(v, 2, 3, 9);  // 9 = 1001b: bits 2..4 become 1, 0, 0 and bit 5 is set too
  EXPECT_EQ(v, 0xE7);
  std::uint8_t z = 0;
  SetBits(z, 2, 3, 9);
  EXPECT_EQ(z, 0x24);
  std::uint8_t top = 0;
  SetBits(top, 6, 2, 0xF);  // spills past the top of the byte: lost
  EXPECT_EQ(top, 0xC0);
}

TEST(BitFlags, SingleBitsOfEveryWidth) {
  std::uint8_t a = 0;
  std::uint16_t b = 0;
  std::uint32_t c = 0;
  std::uint64_t d = 0;
  SetBit(a, 7);
  SetBit(b, 15);
  SetBit(c, 31);
  SetBit(d, 63);
  EXPECT_EQ(a, 0x80);
  EXPECT_EQ(b, 0x8000);
  EXPECT_EQ(c, 0x80000000u);
  EXPECT_EQ(d, 0x8000000000000000ull);
  EXPECT_EQ(TestBit(d, 63), 1u);
  EXPECT_EQ(TestBit(a, 7), 1u);
  EXPECT_EQ(TestBit(a, 6), 0u);
  ToggleBit(c, 31);
  ToggleBit(c, 1);
  EXPECT_EQ(c, 2u);
  ClearBit(b, 15);
  EXPECT_EQ(b, 0);
  SetBit(d, 40);
  ClearBit(d, 63);
  EXPECT_EQ(d, 1ull << 40);
  // Bits outside the variable change nothing and read as 0.
  SetBit(a, 9);
  SetBit(d, 64);
  EXPECT_EQ(a, 0x80);
  EXPECT_EQ(d, 1ull << 40);
  EXPECT_EQ(TestBit(d, 70), 0u);
}

TEST(BitFlags, GetBitsReadsAField) {
  EXPECT_EQ(GetBits(0xE7, 2, 3), 1u);
  EXPECT_EQ(GetBits(0xE7, 5, 3), 7u);
  EXPECT_EQ(GetBits(0xABCD000000000000ull, 48, 16), 0xABCDu);
  EXPECT_EQ(GetBits(0xFFFFFFFFFFFFFFFFull, 0, 64), 0xFFFFFFFFFFFFFFFFull);
  std::uint64_t wide = 0;
  SetBits(wide, 36, 8, 0x5A);
  EXPECT_EQ(GetBits(wide, 36, 8), 0x5Au);
}

}  // namespace
