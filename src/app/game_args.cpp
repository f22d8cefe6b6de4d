// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the few options the game takes; every mistake is named, none is guessed at.
#include "app/game_args.h"

#include <cstdint>
#include <cstring>

#include "data/text_number.h"

const char GAME_USAGE[] =
    "usage: ghoulmarch [--record FILE] [--max-fps N] [--debug]\n"
    "       ghoulmarch --map LAYOUT_OR_MAP [--record FILE] [--max-fps N]\n"
    "       ghoulmarch --play FILE [--headless] [--max-fps N]\n";

// Options are read left to right and may come in any order; a repeated option keeps its last
// value, and the first mistake ends the reading with `why` set.
bool ParseGameArgs(int argc, const char* const* argv, GameArgs& args, std::string& why) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      args.help = true;
    } else if (std::strcmp(a, "--debug") == 0) {
      args.debug = true;
    } else if (std::strcmp(a, "--headless") == 0) {
      args.headless = true;
    } else if (std::strcmp(a, "--record") == 0 || std::strcmp(a, "--play") == 0 ||
               std::strcmp(a, "--map") == 0) {
      // The next word is taken as the value whatever it looks like: "--record --debug" records to
      // a file named "--debug". An empty word is refused.
      if (!hasValue || !*argv[i + 1]) {
        why = std::string(a) + " needs a file name";
        return false;
      }
      (a[2] == 'r' ? args.recordFile : a[2] == 'p' ? args.playFile : args.mapFile) = argv[++i];
    } else if (std::strcmp(a, "--max-fps") == 0) {
      uint64_t fps = 0;
      // A value of 0 gets past the limit check, so `fps < 1` refuses it separately.
      if (!hasValue || !WholeNumberFrom(argv[i + 1], 1000, fps) || fps < 1) {
        why = "--max-fps needs a whole number from 1 to 1000";
        return false;
      }
      args.maxFps = static_cast<int>(fps);
      // Skips the value just consumed.
      ++i;
    } else {
      why = std::string("unknown option ") + a;
      return false;
    }
  }
  // Combinations are checked only after every option is read, so "--headless --play x" passes like
  // "--play x --headless".
  if (args.headless && args.playFile.empty()) {
    why = "--headless goes with --play FILE";
    return false;
  }
  if (!args.playFile.empty() && !args.recordFile.empty()) {
    why = "--record and --play cannot be used together";
    return false;
  }
  // --map with --record is allowed.
  if (!args.playFile.empty() && !args.mapFile.empty()) {
    why = "--map and --play cannot be used together (a recording names its map)";
    return false;
  }
  return true;
}
