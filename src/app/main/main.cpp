// Entry point of ghoulmarch: seed, model table, window, the game, and a clean close.
#include "app/display.h"
#include "app/run_game.h"
#include "engine/mesh.h"
#include "engine/random.h"

#include <ctime>

int main(int, char**) {
  SeedRandom(static_cast<double>(std::time(nullptr)));
  CreateMeshTable();
  StartUp();  // ends the process with status 1 and a line on standard error when no window opens
  RunGame();
  CloseWindow();
  return 0;
}
