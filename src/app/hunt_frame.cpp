// The hunt's frame loop: one frame's updates in their fixed order, the clocks, the drawing.
#include "app/hunt.h"
#include "app/hunt_loop.h"

#include <chrono>
#include <thread>

#include "app/menu_state.h"
#include "app/overlay_backdrop.h"
#include "app/overlay_notices.h"
#include "app/title_timers.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/window.h"
#include "world/camera.h"
#include "world/dialog.h"
#include "world/draw_background.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/world_sounds.h"
#include "world/world_update.h"

namespace {

// The full-screen notices drawn over the world, in this order: the pause menu, the map
// jump's "Loading...", the lives notice, "Game Over" and the victory text. Each decides by
// itself from the game state whether it shows.
void DrawHuntOverlays() { DrawHuntNotices(TheGameState()); }

// The hunt's settings hold the menu's sound switch and effects volume, copied as it began.
void PlayPickupSound() { PlaySample(TheGameState().settings, TheWorldSounds().cock); }

// The dialog's activation and paging (it runs while the world is frozen too).
void DialogStep(GameState& gs) { AdvanceDialog(gs); }

// The player's update: the window check that comes first in every frame, the two loops' volumes,
// the level music (started once per hunt), then the world's part: the game-over and pause keys,
// the map jump (whose new background is recorded into a display list here), walking, jumping
// and both weapons.
void PlayerStep(GameState& gs) {
  CheckWindow();
  UpdateLoopSounds(gs);
  if (MenuState.musicStarted == 0) {
    MenuState.musicStarted = 1;
    if (MenuState.soundEnabled == 1) PlayMusic("data/sounds/song0.ogg");
    SetVolumes(-1, SoundVolume(MenuState.musicVolume));
  }
  PlayerHooks hooks;
  hooks.levelLoaded = CompileBackground;
  UpdatePlayer(gs, hooks);
}

// Infection, deadly falls, lives and the end of the game.
void StatusStep(GameState& gs) { UpdateStatus(gs); }

}  // namespace

const FrameHooks& HuntFrameHooks() {
  static const FrameHooks hooks = [] {
    FrameHooks h;
    h.sky = DrawSky;
    h.overlays = DrawHuntOverlays;
    h.pickupSound = PlayPickupSound;
    return h;
  }();
  return hooks;
}

void FrameLoop() {
  do {
    HuntFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (TheGameState().leaveLevel == 0);
}

void HuntFrame() {
  GameState& gs = TheGameState();
  Rnd();  // one draw per frame that nothing uses, so the random sequence moves with the frames
  NextFrame();
  DialogStep(gs);
  PlayerStep(gs);
  UpdateWorld(gs);
  StatusStep(gs);
  UpdateLoopTimers();
  UpdateCamera(gs);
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
