// SPDX-License-Identifier: GPL-3.0-or-later
// The hunt's frame loop: as many fixed world steps as real time calls for, then one drawing.
#include "app/hunt.h"
#include "app/hunt_loop.h"

#include <algorithm>

#include "app/hunt_keeping.h"
#include "app/hunt_record.h"
#include "app/menu_state.h"
#include "app/overlay_backdrop.h"
#include "app/overlay_notices.h"
#include "app/title_timers.h"
#include "app/world_sounds.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/frame_pace.h"
#include "engine/timer.h"
#include "hunt/hunt.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "view/draw_background.h"
#include "world/game_state.h"
#include "world/world_step.h"

namespace {

// The real time not yet played out in steps, when it was last looked at, and the loop's own
// clocks (the world has none).
struct HuntLoop {
  double lastSeen = 0.0;
  double owed = 0.0;
  bool jumpShown = false;  // a map jump's "Loading..." is on the screen: load before stepping
  bool leaving = false;    // the window was closed
  bool stopped = false;    // a replay was left with the back key
  bool backHeld = false;   // the back key in the frame before, so only a fresh press stops it
  bool timersStarted = false;
  GameClock clock;
  FpsCounter fpsA, fpsB;
  GameClock pacer;
};

HuntLoop gLoop;

// The level's music, started once per hunt as its first frame begins.
void StartLevelMusic() {
  if (MenuState.musicStarted != 0) return;
  MenuState.musicStarted = 1;
  if (MenuState.soundEnabled == 1) PlayMusic("data/sounds/song0.ogg");
  SetVolumes(-1, SoundVolume(MenuState.musicVolume));
}

// A map jump's new level, once its "Loading..." has been shown: the map (the checkpoint, once
// loaded), its background in a display list, and the loading time forgiven.
void TakeShownMapJump(Hunt& hunt) {
  GameState& gs = *hunt.world;
  gLoop.jumpShown = false;
  if (HuntMapJump(hunt)) KeepMapArrival(hunt);
  CompileBackground(gs);
  gLoop.lastSeen = SystemSeconds();
  gLoop.owed = 0.0;
}

}  // namespace

const FrameHooks& HuntFrameHooks() {
  static const FrameHooks hooks = [] {
    FrameHooks h;
    h.sky = DrawSky;
    h.overlays = DrawHuntNotices;
    return h;
  }();
  return hooks;
}

void StartHuntFrames() {
  const bool timersStarted = gLoop.timersStarted;
  gLoop.lastSeen = 0.0;
  gLoop.owed = 0.0;
  gLoop.jumpShown = false;
  gLoop.leaving = false;
  gLoop.stopped = false;
  gLoop.backHeld = LiveActionDown(ACTION_BACK) != 0;
  if (!timersStarted) {
    StartLoopTimers(gLoop.clock, gLoop.fpsA, gLoop.pacer);
    gLoop.timersStarted = true;
  }
  // The first frame of a hunt plays a step at least, as the drawn picture needs a world that moved.
  gLoop.lastSeen = SystemSeconds() - WORLD_STEP;
}

void FrameLoop(Hunt& hunt) {
  StartHuntFrames();
  StartLevelMusic();
  do {
    HuntFrame(hunt);
    PaceFrame();
  } while (!HuntOver(hunt) && !HuntLeaving() && !ReplayStopped());
}

bool HuntLeaving() { return gLoop.leaving; }

bool ReplayStopped() { return gLoop.stopped; }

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

void HuntFrame(Hunt& hunt) {
  GameState& gs = *hunt.world;
  // A closed window (or Ctrl+C) ends the hunt before another step; what was played is kept.
  if (WindowOpened() == 0) {
    gLoop.leaving = true;
    return;
  }
  // In a replay the player's keys move nothing; a press of back ends it.
  const bool back = LiveActionDown(ACTION_BACK) != 0;
  if (ReplayActive() && back && !gLoop.backHeld) gLoop.stopped = true;
  gLoop.backHeld = back;
  if (gLoop.jumpShown) TakeShownMapJump(hunt);
  const double now = SystemSeconds();
  const int due = StepsDue(now - gLoop.lastSeen, gLoop.owed);
  gLoop.lastSeen = now;
  for (int i = 0; i < due && !HuntOver(hunt); ++i) {
    unsigned char live[ACTION_COUNT];
    LiveActions(live);
    HuntStep(hunt, live);
    CarryOutWorldEvents(gs);
    KeepHuntStep(hunt);
    if (gs.mapJump.pending) {
      gLoop.jumpShown = true;  // this frame shows "Loading..."; the next one loads
      break;
    }
  }
  NextFrame();
  UpdateLoopTimers();
  DebugNudge(gLoop.clock);
  DrawFrame(gs, HuntFrameHooks());
}

void UpdateLoopTimers() { StepLoopTimers(gLoop.clock, gLoop.fpsA, gLoop.fpsB, gLoop.pacer); }
