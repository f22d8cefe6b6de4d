// SPDX-License-Identifier: GPL-3.0-or-later
// Checkpoints and records around a hunt in the window.
#include "app/hunt_keeping.h"

#include <cstdio>
#include <string>

#include "engine/game_paths.h"
#include "hunt/hunt.h"
#include "world/game_state.h"

namespace {

struct Keeping {
  bool loaded = false;
  SavedHunts saved;
  const Hunt* hunt = nullptr;  // the hunt being kept, between KeepHuntStart and KeepHuntEnd
  bool ended = false;  // the hunt being played has ended; what it leaves is kept
  bool won = false;
  VictoryTally victory;
};

Keeping& TheKeeping() {
  static Keeping k;
  return k;
}

// Only the hunt being kept leaves anything, and a replay plays a hunt again: it changes nothing
// the player keeps.
bool Keeps(const Hunt& hunt) {
  return &hunt == TheKeeping().hunt && hunt.world && hunt.input.replay.demo == nullptr;
}

// Installed, the folder may not be there yet; it is made before the first file goes in.
bool FolderReady() {
  static bool said = false;
  std::string why;
  if (MakeSavedHuntsFolder(why)) return true;
  if (!said) std::fprintf(stderr, "ghoulmarch: %s; checkpoints and records are not saved\n", why.c_str());
  said = true;
  return false;
}

void KeepCheckpoint(const Hunt& hunt) {
  if (!Keeps(hunt)) return;
  SavedHunts& s = TheSavedHunts();
  if (FolderReady()) {
    SaveCheckpoint(s, hunt.arrival);
  } else {
    s.haveCheckpoint = true;  // for this run
    s.checkpoint = hunt.arrival;
  }
}

}  // namespace

SavedHunts& TheSavedHunts() {
  Keeping& k = TheKeeping();
  if (!k.loaded) {
    LoadSavedHunts(k.saved, SavedHuntsFolder());
    k.loaded = true;
  }
  return k.saved;
}

void ForgetSavedHunts() { TheKeeping().loaded = false; }

void KeepHuntStart(const Hunt& hunt) {
  Keeping& k = TheKeeping();
  k.hunt = &hunt;
  k.ended = false;
  k.won = false;
  KeepCheckpoint(hunt);
}

void KeepHuntEnd() { TheKeeping().hunt = nullptr; }

void KeepMapArrival(const Hunt& hunt) { KeepCheckpoint(hunt); }

void KeepHuntStep(const Hunt& hunt) {
  Keeping& k = TheKeeping();
  if (!Keeps(hunt) || k.ended || !hunt.world->gameOver) return;
  k.ended = true;
  SavedHunts& s = TheSavedHunts();
  DropCheckpoint(s);
  if (!hunt.world->bossDead) return;
  VictoryTally& v = k.victory;
  v = VictoryTally();
  v.tally = TallyOf(hunt);
  v.recorded = OnGameMaps(hunt);
  v.hadBest = v.recorded && s.records.kept[v.tally.difficulty];
  if (v.hadBest) v.bestBefore = s.records.best[v.tally.difficulty];
  // The recording so far ends on this step: replayed, it stops on this very line.
  Demo recording;
  if (hunt.input.record) recording = *hunt.input.record;
  recording.steps = hunt.world->steps;
  if (v.recorded && FolderReady()) {
    v.newBest = SaveVictory(s, v.tally, recording);
  } else if (v.recorded) {
    v.newBest = IsNewBest(s.records, v.tally);
    if (v.newBest) KeepBest(s.records, v.tally);
  }
  k.won = true;
  const BestMark best = !v.recorded ? BEST_NONE : v.newBest ? BEST_NEW : BEST_KEPT;
  std::printf("%s\n%s\n", HuntSummary(*hunt.world).c_str(), TallyLine(v.tally, best).c_str());
  std::fflush(stdout);
}

const VictoryTally* HuntVictory() {
  const Keeping& k = TheKeeping();
  return k.won ? &k.victory : nullptr;
}
