// SPDX-License-Identifier: GPL-3.0-or-later
// playbot: the human-like test player plays many hunts headless and says where the hunter died.
//
//   playbot --difficulty easy|med|hard --seeds N [--first S]
//
// Run in the repository root (where data/ lies). Plays the seeds S to S + N - 1 (S is 1 unless
// given) from the first map, each through the game's own fixed step, and prints one line per
// death ("death: seed=3 map=chapel.eff x=9.85 cause=missile"), the places where the hunter died
// most (stretches of one unit of a map), the deaths by cause, and last "finished K of N".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/input.h"
#include "engine/mesh.h"
#include "hunt/hunt.h"
#include "playbot/death_watch.h"
#include "playbot/human_player.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/player.h"

namespace {

constexpr const char* kFirstMap = "data/maps/untitled.eff";
constexpr std::uint64_t kStepBudget = 128ull * 60 * 20;  // twenty minutes of hunting

int Usage() {
  std::fprintf(stderr, "usage: playbot --difficulty easy|med|hard --seeds N [--first S]\n");
  return 2;
}

bool ReadCount(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && out >= 0 && out <= 1000000;
}

// One hunt; true when Vexil died. Every death goes to `deaths`.
bool PlayHunt(std::uint32_t seed, int difficulty, std::vector<Death>& deaths) {
  HuntStart start;
  start.seed = seed;
  start.difficulty = difficulty;
  start.map = kFirstMap;
  Hunt hunt;
  BeginHunt(hunt, start, nullptr, nullptr);
  GameState* gs = hunt.world.get();
  auto hp = std::make_unique<HumanPlayer>();
  StartPlayer(*hp, seed);
  MapLoaded(*hp, gs->mapFile);
  UseKeyTable(&hp->keys);
  DeathWatch watch;
  while (!gs->gameOver && gs->steps < kStepBudget) {
    DecideKeys(*hp, *gs);
    BeforeStep(watch, *gs);
    const std::string map = gs->mapFile;
    unsigned char live[ACTION_COUNT];
    LiveActions(live);
    HuntStep(hunt, live);
    if (gs->mapJump.pending) TakeMapJump(*gs);
    Death d;
    if (AfterStep(watch, *gs, d)) {
      std::printf("death: seed=%u map=%s x=%.2f cause=%s\n", seed, d.map.c_str(),
                  static_cast<double>(d.x), d.cause.c_str());
      deaths.push_back(d);
    }
    if (gs->mapFile != map) MapLoaded(*hp, gs->mapFile);
  }
  UseKeyTable(nullptr);
  const bool won = gs->bossDead != 0;
  if (!gs->gameOver) std::printf("timeout: seed=%u map=%s x=%.2f\n", seed, gs->mapFile.c_str(),
                                 static_cast<double>(gs->player.pos.x));
  FreeLevel(*gs);
  return won;
}

// The tallies, most first.
void PrintTally(const char* title, const std::map<std::string, int>& tally, size_t total) {
  std::vector<std::pair<int, std::string>> rows;
  for (const auto& t : tally) rows.emplace_back(t.second, t.first);
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::printf("%s:\n", title);
  for (size_t i = 0; i < rows.size() && i < 8; ++i)
    std::printf("  %-28s %4d  %5.1f%%\n", rows[i].second.c_str(), rows[i].first,
                100.0 * rows[i].first / static_cast<double>(total));
}

}  // namespace

int main(int argc, char** argv) {
  int difficulty = -1;
  long seeds = -1, firstSeed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* v = argv[++i];
    if (a == "--difficulty") {
      const std::string d = v;
      difficulty = d == "easy" ? 0 : d == "med" || d == "medium" ? 1 : d == "hard" ? 2 : -1;
      if (difficulty < 0) return Usage();
    } else if (a == "--seeds") {
      if (!ReadCount(v, seeds)) return Usage();
    } else if (a == "--first") {
      if (!ReadCount(v, firstSeed)) return Usage();
    } else {
      return Usage();
    }
  }
  if (difficulty < 0 || seeds < 0) return Usage();
  if (std::FILE* f = std::fopen(kFirstMap, "rb")) {
    std::fclose(f);
  } else {
    std::fprintf(stderr, "playbot: %s is missing (run playbot in the repository root)\n", kFirstMap);
    return 1;
  }
  CreateMeshTable();
  std::vector<Death> deaths;
  long finished = 0;
  for (long s = 0; s < seeds; ++s) {
    finished += PlayHunt(static_cast<std::uint32_t>(firstSeed + s), difficulty, deaths) ? 1 : 0;
    std::fflush(stdout);
  }
  if (!deaths.empty()) {
    std::map<std::string, int> places, causes;
    for (const Death& d : deaths) {
      const int from = static_cast<int>(std::floor(d.x));
      places[d.map + " x " + std::to_string(from) + "-" + std::to_string(from + 1)] += 1;
      causes[d.cause] += 1;
    }
    std::printf("%zu deaths\n", deaths.size());
    PrintTally("deaths by place", places, deaths.size());
    PrintTally("deaths by cause", causes, deaths.size());
  }
  std::printf("finished %ld of %ld\n", finished, seeds);
  return 0;
}
