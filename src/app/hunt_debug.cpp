// SPDX-License-Identifier: GPL-3.0-or-later
// The debug vector (--debug only): nudged by six letter keys in both loops, shown on the console.
#include "app/hunt.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/input.h"
#include "engine/math/vec.h"

Vec3 debugVelocity;
Vec3 debugOffset;

namespace {

bool gDebugVector = false;

// One component: `down` held subtracts d, `up` held adds it, neither halves it.
void Nudge(float& v, int down, int up, float d) {
  const float before = v;
  if (KeyDown(down)) v -= d;
  if (KeyDown(up)) v += d;
  if (v == before) v *= 0.5f;
}

// The console shows the vector at its top-left corner. Only a terminal has such a corner, and
// it is written only when the text changes, so a still vector costs nothing per frame.
void ShowOnConsole(const Vec3& v) {
  static std::string shown;
  if (isatty(STDOUT_FILENO) != 1) return;
  char text[128];
  std::snprintf(text, sizeof text, "\x1b[1;1H%-14g%-14g%g\n", v.x, v.y, v.z);
  if (shown == text) return;
  shown = text;
  std::fputs(text, stdout);
  std::fflush(stdout);
}

}  // namespace

void EnableDebugVector() { gDebugVector = true; }

void DebugNudge(GameClock& clock) {
  if (!gDebugVector) return;
  const float d = static_cast<float>(Delta(clock));
  Nudge(debugVelocity.x, 'S', 'F', d);
  Nudge(debugVelocity.y, 'E', 'D', d);
  Nudge(debugVelocity.z, 'W', 'R', d);
  debugOffset.x += debugVelocity.x;
  debugOffset.y += debugVelocity.y;
  debugOffset.z += debugVelocity.z;
  ShowOnConsole(debugOffset);
}
