// SPDX-License-Identifier: GPL-3.0-or-later
// A hunt from start to end: its one-time set-up, the level's start and its release.
#include "app/hunt.h"
#include "app/asset_check.h"
#include "app/hunt_loop.h"

#include <GL/gl.h>

#include <cmath>

#include "app/hunt_record.h"
#include "app/menu_state.h"
#include "app/title_timers.h"
#include "platform/font.h"
#include "platform/fsound.h"
#include "engine/random.h"
#include "platform/texture.h"
#include "platform/window.h"
#include "world/camera.h"
#include "view/draw_background.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/level_loader.h"

void PlayLevel() {
  GameState& gs = TheGameState();
  InitHunt();
  FillWorldSettings(gs.settings);
  // Each hunt starts its random sequence from a seed of its own, so that a recording of it
  // replays without anything that came before.
  const HuntStart start = ChooseHuntStart(gs.settings.difficulty);
  // The first map has said why it did not load; without it there is no hunt to play.
  if (!BeginHunt(gs, start)) EndForMissingAsset();
  gs.spriteTexture = MenuState.tilesTexture;
  // Every hunt loads the sky again; the one of the hunt before is no longer shown.
  if (gs.skyTexture != 0) glDeleteTextures(1, &gs.skyTexture);
  gs.skyTexture = 0;
  RequireTexture(LoadTextureRGB(gs.skyTexture, "data/images/sky.png"), "data/images/sky.png");
  CompileBackground(gs);
  MenuState.musicStarted = 0;
  HuntBegins(gs, start);
  FrameLoop();
  HuntEnds(gs);
  EndLevel();
}

void InitHunt() {
  GameState& gs = TheGameState();
  if (gs.huntReady == 1) return;
  gs.huntReady = 1;
  SetWindowTitle("Ghoulmarch");
  StartLoopTimers(gs.clock, gs.fpsA, gs.pacer);
  const int fontResult = LoadFont(gs.textFont, "data/fonts/Vera.ttf", 14);
  RequireFont(fontResult, gs.textFont.glyphCount, "data/fonts/Vera.ttf");
  FillHudSpots(gs);
}

void FillHudSpots(GameState& gs) {
  for (int i = 0; i < HUD_SPOT_COUNT; ++i) {
    Vec2 spot;
    for (int draw = 1; draw <= 100; ++draw) {
      spot.x = static_cast<float>(Rnd() * 47.5 - 2.5);
      spot.y = static_cast<float>(Rnd() * 0.8);
      if (draw == 100) break;  // taken as it comes
      bool apart = true;
      for (int j = 0; j < i && apart; ++j) apart = std::fabs(spot.x - gs.hudSpots[j].x) >= 5.0f;
      if (apart) break;
    }
    gs.hudSpots[i] = spot;
  }
}

int AmmoPerPickup(int base, int difficulty) {
  return static_cast<int>(std::nearbyint(static_cast<double>(base) / (difficulty + 1)));
}

void StartHunt(GameState& gs, int difficulty) {
  gs.leaveLevel = 0;
  // Nothing of an earlier hunt reaches into this one: its deadlines (clock times that may still
  // lie ahead, since the world clock stands still between hunts), the hunter's stance and the
  // counters, so a recorded hunt replays the same in a fresh process.
  const Vec2 start = gs.player.pos;
  gs.player = Actor();
  gs.player.pos = start;
  gs.player.kind = KIND_PLAYER;
  gs.inputLockUntil = 0.0f;
  gs.pauseSelection = 0;
  gs.controlLock = 0;
  gs.headBumped = 0;
  gs.jumpStartedAt = 0.0f;
  gs.grenadeReadyAt = 0.0f;
  gs.shotgunReadyAt = 0.0f;
  gs.infectionPulse = 0.0f;
  gs.mapJump.pending = 0;
  gs.steps = 0;
  gs.kills = 0;
  SetCameraOnPlayer(gs);
  gs.respawnPoint = gs.player.pos;
  gs.health = 1.0f;
  gs.grenadesPerPickup = AmmoPerPickup(60, difficulty);
  gs.shellsPerPickup = AmmoPerPickup(150, difficulty);
  gs.grenades = gs.grenadesPerPickup;
  gs.shells = gs.shellsPerPickup;
  gs.gameOver = 0;
  gs.gameOverFade = 0.0f;
  gs.paused = 0;
  gs.pauseFade = 0.0f;
  gs.dialog.finished = 0;
  gs.dialog.currentLine = 0;
  gs.infection = 0.0f;
  gs.infected = 0;
  gs.lives = 3;
  gs.lifeLostFade = 0.0f;
  gs.eatingVolume = 0.0f;
}

void EndLevel() {
  GameState& gs = TheGameState();
  FSOUND_SetVolume(gs.eatingChannel, 0);
  FSOUND_SetVolume(gs.kidsChannel, 0);
  MenuState.musicStarted = 0;
  FreeLevel(gs);
}
