// SPDX-License-Identifier: GPL-3.0-or-later
// Rounding and writing the numbers of the map files.
#include "maps/map_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string Fixed(double v, int places) {
  char buf[64];
  // Past a billion no map number is meant; the text stays short and finite either way.
  if (!std::isfinite(v) || std::fabs(v) > 1e9) v = 0.0;
  std::snprintf(buf, sizeof buf, "%.*f", places, v);
  return buf;
}

std::string Trimmed(std::string s) {
  if (s.find('.') == std::string::npos) return s;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

double RoundTo(double v, int places) {
  // printf rounds the exact binary value correctly; reading its text back gives the double
  // nearest to that decimal.
  return std::strtod(Fixed(v, places).c_str(), nullptr);
}

std::string NumberText(double v) {
  double r = RoundTo(v, 4);
  if (r == 0.0) r = 0.0;  // -0 reads as 0
  const std::string s = Trimmed(Fixed(r, 4));
  return s.empty() ? "0" : s;
}

std::string FractionText(double v) {
  const std::string s = Trimmed(Fixed(v, 6));
  return s.empty() ? "0" : s;
}

std::string PositionText(double x, double y) { return NumberText(x) + "," + NumberText(y); }
