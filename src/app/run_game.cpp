// The run of the game between start-up and shutdown.
#include "app/run_game.h"

#include "engine/render.h"
#include "engine/window.h"

#include <chrono>
#include <thread>

void RunGame() {
  // LoadAssets() goes here once the shared assets exist.
  // Until the title loop (TitleLoop()) is written, an empty frame loop keeps the window alive
  // and ends when the window is closed.
  while (WindowOpened()) {
    BeginFrame();
    EndFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // ShutDown() goes here: the models' geometry and the sound library are released.
}
