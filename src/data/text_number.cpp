// SPDX-License-Identifier: GPL-3.0-or-later
// Text-to-number reading and number-to-text writing shared by every reader of the game's files.
#include "data/text_number.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number in the given radix. Accumulated in double so that any number of digits is
// safe; beyond 2^53 the value is rounded, far beyond it becomes infinity.
double readRadix(std::string_view text, size_t i, int radix) {
  double value = 0.0;
  for (; i < text.size(); ++i) {
    int d = digitValue(text[i]);
    if (d >= radix) break;
    value = value * radix + d;
  }
  return value;
}

// Significant digits handed to strtod. A double needs at most 767 to round right; digits of a
// longer mantissa are dropped (and counted in the scale) so a megabyte of digits stays cheap.
constexpr size_t kMaxDigits = 800;
// Exponents are clamped here: far past anything a double can show, far from int64 overflow.
constexpr int64_t kMaxExponent = 1000000000;

}  // namespace

double TextToNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i + 1 < text.size() && text[i] == '&') {
    char kind = text[i + 1];
    if (kind == 'H' || kind == 'h') return readRadix(text, i + 2, 16);
    if (kind == 'O' || kind == 'o') return readRadix(text, i + 2, 8);
    if (kind == 'B' || kind == 'b') return readRadix(text, i + 2, 2);
    return 0.0;
  }

  // The longest leading decimal number: [+-]digits[.digits][(E|e|D|d)[+-]digits]. Its digits
  // are gathered as digits x 10^scale and handed to strtod (which rounds right) in a plain form.
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string digits;
  int64_t scale = 0;
  bool anyDigit = false;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    anyDigit = true;
    if (digits.empty() && text[i] == '0') continue;
    if (digits.size() < kMaxDigits) {
      digits += text[i];
    } else if (scale < kMaxExponent) {
      ++scale;
    }
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i) {
      anyDigit = true;
      if (digits.size() >= kMaxDigits) continue;
      if (scale > -kMaxExponent) --scale;
      if (!(digits.empty() && text[i] == '0')) digits += text[i];
    }
  }
  if (!anyDigit || digits.empty()) return 0.0;

  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
    int64_t exponent = 0;
    for (; j < text.size() && isDigit(text[j]); ++j) {
      if (exponent < kMaxExponent) exponent = exponent * 10 + (text[j] - '0');
    }
    scale += expNegative ? -exponent : exponent;
  }
  if (scale > kMaxExponent) scale = kMaxExponent;
  if (scale < -kMaxExponent) scale = -kMaxExponent;

  std::string plain;
  plain.reserve(digits.size() + 24);
  if (negative) plain += '-';
  plain += digits;
  plain += 'e';
  plain += std::to_string(scale);
  double value = std::strtod(plain.c_str(), nullptr);
  if (std::isnan(value)) return 0.0;
  return value;
}

float TextToSingle(std::string_view text) {
  double value = TextToNumber(text);
  // Narrowing a double beyond the float range is undefined; say infinity, as the reader would.
  if (value > FLT_MAX) return HUGE_VALF;
  if (value < -FLT_MAX) return -HUGE_VALF;
  return static_cast<float>(value);
}

int32_t NumberToInteger(double value) {
  if (std::isnan(value)) return 0;
  double down = std::floor(value);
  if (down >= 2147483647.0) return INT32_MAX;
  if (down <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(down);
}

int32_t TextToInteger(std::string_view text) { return NumberToInteger(TextToNumber(text)); }

std::string IntegerToText(int64_t value) { return std::to_string(value); }

std::string SingleToText(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  std::string text(buffer);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

bool WholeNumberFrom(std::string_view text, uint64_t max, uint64_t& out) {
  if (text.empty() || text.size() > 20) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t d = static_cast<uint64_t>(c - '0');
    if (d > max || v > (max - d) / 10) return false;
    v = v * 10 + d;
  }
  out = v;
  return true;
}
