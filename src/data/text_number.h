// SPDX-License-Identifier: GPL-3.0-or-later
// Reading text as a number and writing numbers as text, the one way the whole game does it.
//
//   TextToNumber(text)  -> double. Leading blanks are skipped. "&H", "&O" or "&B" (either case of
//                          the letter) start a hexadecimal, octal or binary whole number; otherwise
//                          the longest leading decimal number is read ([+-]digits[.digits][exp],
//                          "E", "e", "D" or "d" as the exponent letter). Text with no number is 0.
//                          Exponents too large give +-infinity, too small ones 0; never NaN.
//   TextToSingle(text)  -> float: TextToNumber narrowed; beyond the float range +-infinity.
//   TextToInteger(text) -> int32_t: TextToNumber rounded toward minus infinity (2.7 -> 2,
//                          -2.5 -> -3), saturated at INT32_MIN / INT32_MAX.
//   NumberToInteger(x)  -> int32_t: that same rounding and saturation for a double.
//   IntegerToText(n)    -> decimal text, "-" for negatives, no leading blank.
//   SingleToText(x)     -> like "%.7g" (at most 7 significant digits), no trailing ".".
//   WholeNumberFrom(text, max, out) -> true with `out` when the text is digits only (no sign,
//                          no blanks) naming a number up to `max`; the strict reading that
//                          command lines and recorded hunts need, where a stray byte is an error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

double TextToNumber(std::string_view text);
float TextToSingle(std::string_view text);
int32_t TextToInteger(std::string_view text);
int32_t NumberToInteger(double value);
std::string IntegerToText(int64_t value);
std::string SingleToText(float value);
bool WholeNumberFrom(std::string_view text, uint64_t max, uint64_t& out);
