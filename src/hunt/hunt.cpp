// SPDX-License-Identifier: GPL-3.0-or-later
// Beginning a hunt on a fresh world, stepping it, and the line that sums it up.
#include "hunt/hunt.h"

#include <cmath>
#include <cstdio>

#include "engine/random.h"
#include "maps/player_maps.h"
#include "world/camera.h"
#include "world/level_loader.h"
#include "world/world_step.h"

namespace {

// What a hunt starts with on its first map; everything else is the fresh world's zero.
void SetOut(GameState& gs, int difficulty) {
  SetCameraOnPlayer(gs);
  gs.respawnPoint = gs.player.pos;
  gs.health = 1.0f;
  gs.grenadesPerPickup = AmmoPerPickup(60, difficulty);
  gs.shellsPerPickup = AmmoPerPickup(150, difficulty);
  gs.grenades = gs.grenadesPerPickup;
  gs.shells = gs.shellsPerPickup;
  gs.lives = 3;
}

}  // namespace

bool BeginHunt(Hunt& h, const HuntStart& start, Demo* record, const Demo* replay) {
  h.start = start;
  h.world = std::make_unique<GameState>();
  GameState& gs = *h.world;
  gs.settings.difficulty = start.difficulty;
  gs.random = SeededRandom(start.seed);
  // A layout is made into its map first; the hunt (and its recording) still names the layout.
  std::string map, why;
  bool loaded = PrepareMap(start.map, map, why);
  if (loaded)
    loaded = LoadLevel(gs, map) != 0;
  else
    std::fprintf(stderr, "ghoulmarch: %s\n", why.c_str());
  SetOut(gs, start.difficulty);
  if (record) {
    *record = Demo();
    record->seed = start.seed;
    record->difficulty = start.difficulty;
    record->map = start.map;
  }
  StartStepInput(h.input, record, replay);
  return loaded;
}

void HuntStep(Hunt& h, const unsigned char* live) {
  GameState& gs = *h.world;
  const ActionTable actions = NextStepActions(h.input, gs.steps + 1, live);
  WorldStep(gs, actions);
  if (h.input.record) h.input.record->steps = gs.steps;
}

bool HuntOver(const Hunt& h) {
  if (!h.world) return true;
  if (h.world->leaveLevel != 0) return true;
  const Demo* replay = h.input.replay.demo;
  return replay && h.world->steps >= replay->steps;
}

int AmmoPerPickup(int base, int difficulty) {
  return static_cast<int>(std::nearbyint(static_cast<double>(base) / (difficulty + 1)));
}

std::string HuntSummary(const GameState& gs) {
  const std::string& mapFile = gs.mapFile;
  const std::size_t slash = mapFile.find_last_of('/');
  const std::string name = slash == std::string::npos ? mapFile : mapFile.substr(slash + 1);
  char head[64], tail[256];
  std::snprintf(head, sizeof head, "hunt: steps=%llu map=", static_cast<unsigned long long>(gs.steps));
  std::snprintf(tail, sizeof tail,
                " x=%.4f y=%.4f health=%.4f infection=%.4f lives=%d shells=%d grenades=%d kills=%d "
                "boss=%s",
                static_cast<double>(gs.player.pos.x), static_cast<double>(gs.player.pos.y),
                static_cast<double>(gs.health), static_cast<double>(gs.infection),
                static_cast<int>(gs.lives), gs.shells, gs.grenades, gs.kills,
                gs.bossDead ? "dead" : "alive");
  return head + name + tail;
}
