// SPDX-License-Identifier: GPL-3.0-or-later
// The run of the game between start-up and shutdown.
#include "app/run_game.h"

#include <unistd.h>

#include <cstdlib>

#include "app/assets.h"
#include "app/hunt.h"
#include "app/title.h"

void RunGame() {
  LoadAssets();
  // For the start-up benchmark (bench/start): the process ends as soon as the first title frame
  // is on the screen, the way a bare window that swaps once ends.
  if (std::getenv("GHOULMARCH_FIRST_FRAME_ONLY")) {
    TitleFrame();
    _exit(0);
  }
  TitleLoop();  // hunts run inside it; it returns when the player quits or closes the window
  ShutDown();
}

void RunOneHunt() {
  LoadAssets();
  AwaitSound();  // the hunt plays what it played when recorded, sound included
  PlayLevel();
  ShutDown();
}
