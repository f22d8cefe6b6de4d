// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a hunt's input as it is played, and playing one back with or without a window.
#include "app/hunt_record.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>

#include "app/hunt_input.h"
#include "app/hunt_loop.h"
#include "data/file_write.h"
#include "engine/random.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/level_loader.h"
#include "world/world_step.h"

namespace {

struct Recorder {
  std::string path;
  Demo demo;          // the hunt being recorded
  const Demo* replay = nullptr;
};

Recorder& TheRecorder() {
  static Recorder r;
  return r;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void SetRecordFile(const std::string& path) { TheRecorder().path = path; }

void SetReplay(const Demo* demo) { TheRecorder().replay = demo; }

bool ReplayActive() { return TheRecorder().replay != nullptr; }

HuntStart ChooseHuntStart(int difficulty) {
  HuntStart start;
  if (const Demo* d = TheRecorder().replay) {
    start.seed = d->seed;
    start.difficulty = d->difficulty;
    start.map = d->map;
    return start;
  }
  // A fresh seed for each hunt, drawn from the sequence seeded at start-up, so that a recording
  // needs nothing of what happened before the hunt.
  start.seed = static_cast<std::uint32_t>(std::floor(Rnd() * 4294967296.0));
  start.difficulty = difficulty;
  start.map = "data/maps/untitled.eff";
  return start;
}

void StartHuntClock(GameState& gs) {
  if (const Demo* d = TheRecorder().replay)
    SetWorldTime(gs, d->clockSteps);
  else
    AttachWorldClock(gs);
}

bool BeginHunt(GameState& gs, const HuntStart& start) {
  gs.settings.difficulty = start.difficulty;
  SeedRandom(start.seed);
  StartHuntClock(gs);
  const bool loaded = LoadLevel(gs, start.map) != 0;
  StartHunt(gs, start.difficulty);
  return loaded;
}

void HuntBegins(GameState& gs, const HuntStart& start) {
  Recorder& r = TheRecorder();
  Demo* record = nullptr;
  if (!r.path.empty() && !r.replay) {
    r.demo = Demo();
    r.demo.seed = start.seed;
    r.demo.difficulty = start.difficulty;
    r.demo.map = start.map;
    r.demo.clockSteps = WorldTimeSteps(gs);
    record = &r.demo;
  }
  StartHuntInput(record, r.replay);
}

bool HuntOver(const GameState& gs) {
  const Demo* d = TheRecorder().replay;
  return d && gs.steps >= d->steps;
}

void HuntEnds(GameState& gs) {
  Recorder& r = TheRecorder();
  if (!r.path.empty() && !r.replay) {
    r.demo.steps = gs.steps;
    if (!WriteFileReplacing(r.path, DemoText(r.demo)))
      std::fprintf(stderr, "ghoulmarch: the recorded hunt could not be written to %s\n",
                   r.path.c_str());
  }
  if (!r.path.empty() || r.replay) {
    std::printf("%s\n", HuntSummary(gs, gs.mapFile).c_str());
    std::fflush(stdout);
  }
}

std::string DemoProblem(const std::string& path, Demo& demo) {
  std::string why;
  if (!ReadDemo(path, demo, why)) return "ghoulmarch: demo " + path + " " + why;
  if (!IsRegularFile(demo.map))
    return "ghoulmarch: demo " + path + " names the map " + demo.map + ", which is not there";
  return "";
}

int ReplayHeadless(const Demo& demo) {
  GameState& gs = TheGameState();
  SetReplay(&demo);
  const HuntStart start = ChooseHuntStart(demo.difficulty);
  gs.settings.soundEnabled = 0;
  BeginHunt(gs, start);
  HuntBegins(gs, start);
  const StepHooks hooks;  // no window to check, no music, no display list
  while (gs.leaveLevel == 0 && !HuntOver(gs)) {
    BeginStepInput(gs.steps + 1);
    WorldStep(gs, hooks);
    EndStepInput();
  }
  HuntEnds(gs);
  SetReplay(nullptr);
  FreeLevel(gs);
  return 0;
}
