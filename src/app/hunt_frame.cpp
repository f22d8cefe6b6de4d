// SPDX-License-Identifier: GPL-3.0-or-later
// The hunt's frame loop: as many fixed world steps as real time calls for, then one drawing.
#include "app/hunt.h"
#include "app/hunt_loop.h"

#include <algorithm>

#include "app/hunt_input.h"
#include "app/hunt_record.h"
#include "app/menu_state.h"
#include "app/overlay_backdrop.h"
#include "app/overlay_notices.h"
#include "app/title_timers.h"
#include "engine/clock.h"
#include "engine/frame_pace.h"
#include "platform/sound.h"
#include "engine/timer.h"
#include "platform/window.h"
#include "view/draw_background.h"
#include "world/game_state.h"
#include "world/world_step.h"

namespace {

// The real time not yet played out in steps, and when it was last looked at.
struct StepClock {
  double lastSeen = 0.0;
  double owed = 0.0;
  bool levelLoaded = false;
};

StepClock gSteps;

// The full-screen notices drawn over the world, in this order: the pause menu, the map
// jump's "Loading...", the lives notice, "Game Over" and the victory text. Each decides by
// itself from the game state whether it shows.
void DrawHuntOverlays() { DrawHuntNotices(TheGameState()); }

// What comes first in the player's update: the window check, then the level music (started
// once per hunt).
void BeforePlayer(GameState&) {
  CheckWindow();
  if (MenuState.musicStarted == 0) {
    MenuState.musicStarted = 1;
    if (MenuState.soundEnabled == 1) PlayMusic("data/sounds/song0.ogg");
    SetVolumes(-1, SoundVolume(MenuState.musicVolume));
  }
}

// A map jump's new level: its background into a display list, and the loading time forgiven.
void LevelLoaded(GameState& gs) {
  CompileBackground(gs);
  gSteps.levelLoaded = true;
}

const StepHooks& HuntStepHooks() {
  static const StepHooks hooks = [] {
    StepHooks h;
    h.beforePlayer = BeforePlayer;
    h.levelLoaded = LevelLoaded;
    return h;
  }();
  return hooks;
}

}  // namespace

const FrameHooks& HuntFrameHooks() {
  static const FrameHooks hooks = [] {
    FrameHooks h;
    h.sky = DrawSky;
    h.overlays = DrawHuntOverlays;
    return h;
  }();
  return hooks;
}

void StartHuntFrames() {
  gSteps = StepClock();
  // The first frame of a hunt plays a step at least, as the drawn picture needs a world that moved.
  gSteps.lastSeen = SystemSeconds() - WORLD_STEP;
}

void FrameLoop() {
  StartHuntFrames();
  do {
    HuntFrame();
    PaceFrame();
  } while (TheGameState().leaveLevel == 0);
}

int StepsDue(double elapsed, double& owed) {
  owed += std::max(0.0, elapsed);
  int steps = 0;
  while (owed >= WORLD_STEP && steps < MAX_STEPS_PER_FRAME) {
    owed -= WORLD_STEP;
    ++steps;
  }
  // A stall (a window drag, a slow disk) is not played out in a burst: the rest is forgiven.
  if (steps == MAX_STEPS_PER_FRAME) owed = std::min(owed, WORLD_STEP);
  return steps;
}

void HuntStep() {
  GameState& gs = TheGameState();
  BeginStepInput(gs.steps + 1);
  WorldStep(gs, HuntStepHooks());
  EndStepInput();
}

void HuntFrame() {
  GameState& gs = TheGameState();
  const double now = SystemSeconds();
  const int due = StepsDue(now - gSteps.lastSeen, gSteps.owed);
  gSteps.lastSeen = now;
  for (int i = 0; i < due && gs.leaveLevel == 0 && !HuntOver(gs); ++i) {
    HuntStep();
    if (gSteps.levelLoaded) {
      gSteps.levelLoaded = false;
      gSteps.lastSeen = SystemSeconds();
      gSteps.owed = 0.0;
      break;
    }
  }
  if (HuntOver(gs)) gs.leaveLevel = 1;
  NextFrame();
  UpdateLoopTimers();
  DrawFrame(gs, HuntFrameHooks());
}

void UpdateLoopTimers() {
  GameState& gs = TheGameState();
  gs.frameDue = StepLoopTimers(gs.clock, gs.fpsA, gs.fpsB, gs.pacer);
}

void CheckWindow() {
  GameState& gs = TheGameState();
  if (WindowOpened() == 0) gs.leaveLevel = 1;
  DebugNudge(gs.clock);
}
