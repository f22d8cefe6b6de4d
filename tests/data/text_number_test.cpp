// SPDX-License-Identifier: GPL-3.0-or-later
// Reading text as numbers (prefixes, exponent letters, junk, extremes) and writing them back.
#include "data/text_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

TEST(TextNumber, Reading) {
  struct Case {
    const char* text;
    double expected;
  };
  // Reading stops at the first character that cannot continue the number: "42abc" and "1,5" stop
  // early. D works like E, and an exponent letter without digits is ignored. &H, &O and &B read
  // hex, octal and binary, and a digit outside the base gives 0. A sign followed by a space gives
  // 0.
  const Case cases[] = {
      {"", 0},          {"abc", 0},        {"  42", 42},        {"\t42", 0},  // only blanks skip
      {"42abc", 42},    {"-7", -7},         {"+3", 3},           {"3.25", 3.25},
      {".5", 0.5},      {"5.", 5},          {"-.5", -0.5},       {".", 0},
      {"-", 0},         {"1e3", 1000},      {"1D3", 1000},       {"2d-2", 0.02},
      {"1E+2", 100},    {"1e", 1},          {"1e+", 1},          {"1ex", 1},
      {"&H10", 16},     {"&hff", 255},      {"&O17", 15},        {"&o8", 0},
      {"&B101", 5},     {"&b2", 0},         {"  &H1F", 31},      {"&", 0},
      {"&X1", 0},       {"- 5", 0},         {"0.000125", 0.000125},
      {"1,5", 1},       {"12 34", 12},      {"007", 7},          {"&HFFFFFFFF", 4294967295.0},
  };
  // EXPECT_DOUBLE_EQ allows a few units in the last place, so values like 0.02 and 0.000125 need
  // not come out exact.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextToNumber(c.text), c.expected) << c.text;
}

TEST(TextNumber, ExtremesNeverMisbehave) {
  // Overflow gives an infinity of the right sign instead of an error, even for exponents too long
  // for any integer type.
  EXPECT_TRUE(std::isinf(TextToNumber("1e400")));
  EXPECT_GT(TextToNumber("1e400"), 0);
  EXPECT_LT(TextToNumber("-1D99999999999999999999999"), 0);
  EXPECT_TRUE(std::isinf(TextToNumber("-1D99999999999999999999999")));
  // Underflow gives 0, and a zero mantissa with a huge exponent stays 0 rather than becoming NaN.
  EXPECT_EQ(TextToNumber("1e-400"), 0.0);
  EXPECT_EQ(TextToNumber("5e-99999999999999999999999999"), 0.0);
  EXPECT_EQ(TextToNumber("0e99999999999"), 0.0);
  EXPECT_FALSE(std::isnan(TextToNumber("inf")));
  // "nan" is not read as a special value: it gives 0.
  EXPECT_EQ(TextToNumber("nan"), 0.0);
  EXPECT_EQ(TextToNumber("0x10"), 0.0);  // no C hexadecimal, only &H

  // A megabyte of digits is read, with the right magnitude, without trouble.
  std::string big = "1" + std::string(1 << 20, '0');
  EXPECT_TRUE(std::isinf(TextToNumber(big)));
  EXPECT_DOUBLE_EQ(TextToNumber(big + "e-1048576"), 1.0);
  EXPECT_DOUBLE_EQ(TextToNumber("0." + std::string(1 << 20, '0') + "5e1048577"), 5.0);
  // 100000 hex digits are far past double range, so the result is infinity.
  std::string hex = "&H" + std::string(100000, 'F');
  EXPECT_TRUE(std::isinf(TextToNumber(hex)));

  // TextToSingle overflows to infinity in single range, where 1e39 is already past the largest
  // float.
  EXPECT_TRUE(std::isinf(TextToSingle("1e39")));
  EXPECT_TRUE(std::isinf(TextToSingle("-1e39")));
  EXPECT_FLOAT_EQ(TextToSingle("0.1"), 0.1f);
}

TEST(TextNumber, IntegersRoundDownAndSaturate) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  // TextToInteger rounds toward minus infinity (-0.5 gives -1, -2.5 gives -3) and clamps to the
  // int32 limits. &HFFFFFFFF, 4294967295, clamps to INT32_MAX instead of wrapping to -1.
  const Case cases[] = {
      {"3.9", 3},           {"-0.5", -1},         {"2.7", 2},
      {"-2.5", -3},         {"&H10", 16},         {"abc", 0},
      {"2147483647", INT32_MAX},                  {"2147483648", INT32_MAX},
      {"-2147483648", INT32_MIN},                 {"-2147483649", INT32_MIN},
      {"1e30", INT32_MAX},  {"-1e30", INT32_MIN}, {"1e999", INT32_MAX},
      {"-1e999", INT32_MIN}, {"&HFFFFFFFF", INT32_MAX}, {"2147483646.5", 2147483646},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInteger(c.text), c.expected) << c.text;
  // NaN converts to 0.
  EXPECT_EQ(NumberToInteger(std::nan("")), 0);
}

TEST(TextNumber, Writing) {
  EXPECT_EQ(IntegerToText(800), "800");
  EXPECT_EQ(IntegerToText(-5), "-5");
  EXPECT_EQ(IntegerToText(0), "0");
  EXPECT_EQ(IntegerToText(INT32_MIN), "-2147483648");

  struct Case {
    float value;
    const char* expected;
  };
  const Case cases[] = {
      {3.5f, "3.5"},          {1.0f, "1"},         {-0.25f, "-0.25"},
      {0.1f, "0.1"},          {1234567.0f, "1234567"}, {12345678.0f, "1.234568e+07"},
      {3.14159265f, "3.141593"}, {0.0f, "0"},     {1e-5f, "1e-05"},
  };
  // The cases match printf's %.7g: up to 7 significant digits, trailing zeros dropped, and
  // exponent form beyond that (12345678 gives 1.234568e+07).
  for (const Case& c : cases) EXPECT_EQ(SingleToText(c.value), c.expected) << c.value;
  // What is written reads back as the same single (7 digits are enough for the game's values).
  for (float v : {3.5f, -12.75f, 0.001f, 640.0f}) EXPECT_EQ(TextToSingle(SingleToText(v)), v);
}

}  // namespace
