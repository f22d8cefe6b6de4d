// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of ghoulmarch: options, seed, model table, window, the game, and a clean close.
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

#include "app/assets.h"
#include "app/display.h"
#include "app/game_args.h"
#include "app/hunt.h"
#include "app/hunt_record.h"
#include "app/player_maps.h"
#include "app/run_game.h"
#include "hunt/replay.h"
#include "engine/game_paths.h"
#include "engine/mesh.h"
#include "engine/random.h"
#include "maps/player_maps.h"
#include "platform/window.h"

namespace {

// Ctrl+C and SIGTERM end the game the way closing the window does: the hunt ends (and is
// recorded), the title loop ends, and the process exits 0. A second one ends it at once.
void OnQuitSignal(int sig) {
  if (QuitRequested()) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  RequestQuit();
}

void CatchQuitSignals() {
  struct sigaction sa = {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  GameArgs args;
  std::string why;
  if (!ParseGameArgs(argc, argv, args, why)) {
    std::fprintf(stderr, "ghoulmarch: %s\n%s", why.c_str(), GAME_USAGE);
    return 2;
  }
  if (args.help) {
    std::fputs(GAME_USAGE, stdout);
    return 0;
  }
  // Files named on the command line are where the player started the game; the game's own data
  // is found from here on, which may move the working folder to it.
  args.playFile = AbsolutePath(args.playFile);
  args.recordFile = AbsolutePath(args.recordFile);
  args.mapFile = AbsolutePath(args.mapFile);
  EnterGameFolders();
  SeedRandom(static_cast<double>(std::time(nullptr)));
  CreateMeshTable();

  Demo demo;
  if (!args.playFile.empty()) {
    const std::string problem = DemoProblem(args.playFile, demo);
    if (!problem.empty()) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      return 1;
    }
    if (args.headless) return ReplayHeadless(demo);
    SetReplay(&demo);
  }
  if (!args.mapFile.empty()) {
    // A map that cannot be played is said before any window opens.
    std::string load;
    if (!PrepareMap(args.mapFile, load, why)) {
      std::fprintf(stderr, "ghoulmarch: %s\n", why.c_str());
      return 1;
    }
    SetHuntMap(args.mapFile, false);
  }
  if (!args.recordFile.empty()) {
    // Found out now, not when the hunt is over and its recording would be lost.
    const std::string problem = RecordFileProblem(args.recordFile);
    if (!problem.empty()) {
      std::fprintf(stderr, "ghoulmarch: cannot record to %s: %s\n", args.recordFile.c_str(),
                   problem.c_str());
      return 1;
    }
    SetRecordFile(args.recordFile);
  }
  if (args.debug) EnableDebugVector();
  SetFrameCapOverride(args.maxFps);
  CatchQuitSignals();

  PrepareWindowAssets();  // the title's font and pictures are read while the window opens
  StartUp();  // ends the process with status 1 and a line on standard error when no window opens
  if (args.playFile.empty() && args.mapFile.empty())
    RunGame();
  else
    RunOneHunt();
  CloseWindow();
  return 0;
}
