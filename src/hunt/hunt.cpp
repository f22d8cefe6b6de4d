// SPDX-License-Identifier: GPL-3.0-or-later
// Beginning a hunt on a fresh world, stepping it, and the line that sums it up.
#include "hunt/hunt.h"

#include <cmath>
#include <cstdio>

#include "engine/random.h"
#include "maps/player_maps.h"
#include "hunt/start_text.h"
#include "world/camera.h"
#include "world/level_loader.h"
#include "world/player.h"
#include "world/world_step.h"

namespace {

// What a hunt starts with on its first map; everything else is the fresh world's zero, or
// for a continued hunt what it carried in.
void SetOut(GameState& gs, int difficulty, bool fresh) {
  SetCameraOnPlayer(gs);
  gs.respawnPoint = gs.player.pos;
  gs.grenadesPerPickup = AmmoPerPickup(60, difficulty);
  gs.shellsPerPickup = AmmoPerPickup(150, difficulty);
  if (!fresh) return;
  gs.health = 1.0f;
  gs.grenades = gs.grenadesPerPickup;
  gs.shells = gs.shellsPerPickup;
  gs.lives = 3;
}

// The start of a hunt that goes on from `map`, which the world has just loaded.
void Arrive(Hunt& h, const std::string& map, const RandomState& beforeMap) {
  h.arrival.seed = h.start.seed;
  h.arrival.difficulty = h.start.difficulty;
  h.arrival.map = map;
  h.arrival.continued = true;
  h.arrival.carry = CarryOf(*h.world, beforeMap);
  h.arrival.carry.gameMaps = OnGameMaps(h) ? 1 : 0;
}

}  // namespace

bool BeginHunt(Hunt& h, const HuntStart& start, Demo* record, const Demo* replay) {
  h.start = start;
  h.world = std::make_unique<GameState>();
  GameState& gs = *h.world;
  gs.settings.difficulty = start.difficulty;
  gs.random = SeededRandom(start.seed);
  if (start.continued) PutCarry(gs, start.carry);
  const RandomState beforeMap = gs.random;
  // A layout is made into its map first; the hunt (and its recording) still names the layout.
  std::string map, why;
  bool loaded = PrepareMap(start.map, map, why);
  if (loaded)
    loaded = LoadLevel(gs, map) != 0;
  else
    std::fprintf(stderr, "ghoulmarch: %s\n", why.c_str());
  SetOut(gs, start.difficulty, !start.continued);
  // Going on from a checkpoint arrives where the checkpoint did, keys held through the door and all.
  if (start.continued) h.arrival = start;
  else Arrive(h, start.map, beforeMap);
  if (record) {
    *record = Demo();
    SetDemoStart(*record, start);
    record->steps = gs.steps;
  }
  StartStepInput(h.input, record, replay);
  return loaded;
}

void HuntStep(Hunt& h, const unsigned char* live) {
  GameState& gs = *h.world;
  const bool first = h.input.first;
  const ActionTable actions = NextStepActions(h.input, gs.steps + 1, live);
  if (first && h.start.continued) HoldOverFreshActions(gs, h.start.carry, actions);
  WorldStep(gs, actions);
  if (h.input.record) h.input.record->steps = gs.steps;
}

int HuntMapJump(Hunt& h) {
  GameState& gs = *h.world;
  const RandomState beforeMap = gs.random;
  const int loaded = TakeMapJump(gs);
  Arrive(h, gs.mapFile, beforeMap);
  return loaded;
}

bool OnGameMaps(const Hunt& h) {
  return h.start.continued ? h.start.carry.gameMaps != 0 : h.start.map == GAME_FIRST_MAP;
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
