// Single-to-text: seven significant digits, nothing superfluous, the sign of zero kept.
#include "engine/math/text.h"

#include <cmath>
#include <cstdio>

std::string SingleToText(float f) {
  if (f == 0.0f) return std::signbit(f) ? "-0" : "0";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
  std::string s(buf);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
