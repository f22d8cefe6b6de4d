// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a map file, loaded into a fresh world and stepped twice.
// The map may name the two OBJ fixtures the target writes into its scratch folder at start-up,
// "line.obj" (a small room) and "bg.obj"; any other name loads as an empty mesh.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/mesh.h"
#include "engine/random.h"
#include "world/game_state.h"
#include "world/level_loader.h"
#include "world/world_update.h"

namespace {

bool WriteAll(const char* path, const void* data, size_t size) {
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

const char kLineObj[] =
    "v -2 0 0\nv 2 0 0\nv 2 0 1\nv -2 0 1\n"
    "f 1/1/1 2/1/1 3/1/1 4/1/1\n"
    "v -1 0 0.3\nv 1 0 0.3\nv 0 0 0.6\n"
    "f 5/1/1 6/1/1 7/1/1\n";
const char kBackgroundObj[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1/1 2/1/1 3/1/1\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Started from the repository root, the seeds' "data/maps/..." models are found through a
  // link to the game's data in the scratch folder.
  char home[4096];
  const bool haveHome = getcwd(home, sizeof home) != nullptr;
  char dir[] = "/tmp/fuzz_level_XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) {
    std::perror("fuzz_level: scratch folder");
    std::exit(1);
  }
  if (haveHome) (void)symlink((std::string(home) + "/data").c_str(), "data");
  WriteAll("line.obj", kLineObj, sizeof kLineObj - 1);
  WriteAll("bg.obj", kBackgroundObj, sizeof kBackgroundObj - 1);
  CreateMeshTable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (!WriteAll("map.eff", data, size)) return 0;
  // Every new mesh name leaves a slot in the table for good; start afresh now and then.
  if (MeshCount() > 256) CreateMeshTable();
  GameState gs;
  gs.random = SeededRandom(1);
  LoadLevel(gs, "map.eff");
  for (int step = 0; step < 2; ++step) {
    gs.steps += 1;
    UpdateWorld(gs);
  }
  return 0;
}
