// The run of the game between start-up and shutdown.
#include "app/run_game.h"

#include "app/assets.h"
#include "app/hunt.h"
#include "app/title.h"

void RunGame() {
  LoadAssets();
  TitleLoop();  // hunts run inside it; it returns when the player quits or closes the window
  ShutDown();
}

void RunReplay() {
  LoadAssets();
  PlayLevel();
  ShutDown();
}
