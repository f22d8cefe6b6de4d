// SPDX-License-Identifier: GPL-3.0-or-later
// A recorded hunt replayed step for step without a screen.
#include "hunt/replay.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

// True only when stat succeeds and the path is a regular file; a missing path, a folder or a
// device all give false.
bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string DemoProblem(const std::string& path, Demo& demo) {
  std::string why;
  if (!ReadDemo(path, demo, why)) return "ghoulmarch: demo " + path + " " + why;
  // A recording that reads well can still name a map that is not there any more; that is caught
  // here, with the map's name, before any hunt begins.
  if (!IsRegularFile(demo.map))
    return "ghoulmarch: demo " + path + " names the map " + demo.map + ", which is not there";
  return "";
}

int ReplayHeadless(const Demo& demo) {
  Hunt hunt;
  if (!BeginHunt(hunt, StartOf(demo), nullptr, &demo)) return 1;
  // hunt.world is only touched after BeginHunt has succeeded.
  GameState& gs = *hunt.world;
  while (!HuntOver(hunt)) {
    HuntStep(hunt, nullptr);
    // A map jump asked for during a step is carried out before the next step.
    if (gs.mapJump.pending) HuntMapJump(hunt);
  }
  std::printf("%s\n", HuntSummary(gs).c_str());
  std::fflush(stdout);
  return 0;
}
