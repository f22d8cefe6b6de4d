// SPDX-License-Identifier: GPL-3.0-or-later
// mathcheck: runs the game's vector and matrix code on known values and prints the results,
// so a developer can compare them by eye with the expected listing.
#include <cstdio>
#include <string>

#include "engine/math/mat4.h"
#include "engine/math/text.h"
#include "engine/math/vec.h"
#include "wait_key.h"

namespace {

void PrintLine(const std::string& s) {
  std::fputs(s.c_str(), stdout);
  std::fputs("\r\n", stdout);
}

// A number printed by itself: one leading space when it is not negative.
std::string Spaced(const std::string& number) {
  return number[0] == '-' ? number : " " + number;
}


}  // namespace

int main() {
  Mat4 m;
  Fill(m, 0.0f);
  LoadIdentity(m);
  PrintLine(ToText(m));

  Mat4 r;
  r = InvertRigid(m);
  PrintLine(ToText(r));

  Vec3 v(1.0, 1.0, 1.0);
  Translate(m, 9, 0, 0);
  Rotate(m, 0, 90, 0);
  v = Transform(v, m);
  PrintLine(ToText(v));

  PrintLine(ToText(Normalized(v)));

  Vec3 u(0.0, 1.0, 0.0);
  PrintLine(Spaced(SingleToText(Dot(v, u))));

  Vec3 w(0.0, 1.0, 0.0);
  PrintLine(ToText(Cross(v, w)));

  PrintLine(Spaced(std::to_string(sizeof(Mat4))));
  PrintLine(Spaced(std::to_string(sizeof(Vec2))));
  PrintLine(Spaced(std::to_string(sizeof(Vec3))));
  PrintLine(Spaced(std::to_string(sizeof(Vec4))));

  WaitForKey();
  return 0;
}
