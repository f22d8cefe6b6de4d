// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of ghoulmarch.
//
// Interface: `ParseGameArgs(argc, argv, args, why)` fills GameArgs from
//   --record FILE     record each hunt to FILE (written when the hunt ends)
//   --play FILE       replay a recorded hunt in a window
//   --map FILE        play one hunt on a map: a layout (docs/maps.md) or a map file
//   --headless        with --play: replay with no window, GL or sound, as fast as possible
//   --max-fps N       draw at most N frames a second for this run (1 to 1000)
//   --debug           the debug vector: S/F, E/D and W/R nudge it, shown on the terminal
//   --help            the usage text
// and returns false with `why` (one phrase) for anything else. `GAME_USAGE` is the usage text.
#pragma once

#include <string>

struct GameArgs {
  std::string recordFile;
  std::string playFile;
  std::string mapFile;
  bool headless = false;
  int maxFps = 0;
  bool help = false;
  bool debug = false;
};

extern const char GAME_USAGE[];

bool ParseGameArgs(int argc, const char* const* argv, GameArgs& args, std::string& why);
