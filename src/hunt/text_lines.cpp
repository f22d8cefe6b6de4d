// SPDX-License-Identifier: GPL-3.0-or-later
// Lines, fields and exact numbers of the hunt's text files.
#include "hunt/text_lines.h"

#include <charconv>
#include <cmath>

#include "data/text_number.h"

// Splits at each LF: "a\r\nb\n" gives "a" and "b", "a\n\nb" keeps an empty middle line, and empty
// text gives no lines.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool WholeFile(const std::vector<std::string>& lines, const char* head, int version,
               const char* kind, std::string& why) {
  const std::string prefix = std::string(head) + " ";
  std::uint64_t read = 0;
  if (lines.empty() || lines[0].compare(0, prefix.size(), prefix) != 0 ||
      !WholeNumberFrom(std::string_view(lines[0]).substr(prefix.size()), 1000000, read)) {
    why = std::string("is not ") + kind;
    return false;
  }
  if (read != static_cast<std::uint64_t>(version)) {
    why = "is version " + std::to_string(read) + "; this game reads version " +
          std::to_string(version);
    return false;
  }
  // At least two lines are needed, so the head line itself can never serve as the closing "end".
  if (lines.size() < 2 || lines.back() != "end") {
    why = "is truncated";
    return false;
  }
  return true;
}

bool LineField(const std::string& line, const char* name, std::string& value) {
  const std::string prefix = std::string(name) + " ";
  // The space is part of the prefix, so "seeds 4" does not match "seed"; "seed " matches with an
  // empty value.
  if (line.compare(0, prefix.size(), prefix) != 0) return false;
  value = line.substr(prefix.size());
  return true;
}

bool HasControl(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

bool WholeField(std::string_view s, std::uint64_t max, std::uint64_t& out) {
  return WholeNumberFrom(s, max, out);
}

bool SignedField(std::string_view s, std::int64_t min, std::int64_t max, std::int64_t& out) {
  const bool negative = !s.empty() && s[0] == '-';
  if (negative && min >= 0) return false;
  if (!negative && max < 0) return false;
  // The magnitude of a negative min, taken without overflowing for INT64_MIN.
  const std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(min + 1)) + 1
                                       : static_cast<std::uint64_t>(max);
  std::uint64_t v = 0;
  if (!WholeNumberFrom(negative ? s.substr(1) : s, limit, v)) return false;
  if (negative && v == 0) return false;  // "-0" is nothing these files write
  // Negating v - 1 and then subtracting 1 avoids negating 2^63: v = 5 gives -4 - 1 = -5, and v =
  // 2^63 gives INT64_MIN.
  out = negative ? -static_cast<std::int64_t>(v - 1) - 1 : static_cast<std::int64_t>(v);
  // Needed for a positive min: with min 3, "1" passes the digit limit but is refused here.
  return out >= min;
}

bool FloatField(std::string_view s, float& out) {
  // An empty field, a leading '+' or more than 64 characters are refused before parsing; "inf" and
  // "nan" parse but fail the isfinite check below.
  if (s.empty() || s[0] == '+' || s.size() > 64) return false;
  float x = 0.0f;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), x);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(x)) return false;
  out = x;
  return true;
}

std::string FloatText(float x) {
  char buf[64];
  // With no format given, to_chars writes the shortest text that reads back as the same float, and
  // 64 characters hold any float.
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}
