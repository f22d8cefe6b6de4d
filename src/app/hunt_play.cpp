// SPDX-License-Identifier: GPL-3.0-or-later
// A windowed hunt from start to end: its one-time set-up, the level's start and its release.
#include "app/hunt.h"
#include "app/asset_check.h"
#include "app/hunt_loop.h"

#include <GL/gl.h>

#include <cmath>

#include "app/hunt_keeping.h"
#include "app/hunt_record.h"
#include "app/menu_state.h"
#include "app/player_maps.h"
#include "app/title_timers.h"
#include "app/world_sounds.h"
#include "engine/random.h"
#include "hunt/hunt.h"
#include "platform/font.h"
#include "platform/texture.h"
#include "platform/window.h"
#include "view/draw_background.h"
#include "view/view_state.h"
#include "world/entities.h"
#include "world/game_state.h"

void PlayLevel() {
  InitHunt();
  Hunt hunt;
  HuntStart start = ChooseHuntStart(MenuState.difficulty);
  if (!ReplayActive() && !start.continued && !HuntMap().empty()) start.map = HuntMap();
  if (!BeginHunt(hunt, start, RecordInto(), ReplayDemo())) {
    // The first map has said why it did not load. A map of the Player Maps list sends the
    // player back to the list, one the title chose (a checkpoint's map, a best's) back to the
    // title; the game's own first map, or one named on the command line, leaves no hunt to play.
    if (!HuntMapFromList() && !ChosenFromTitle()) EndForMissingAsset();
    if (ChosenFromTitle()) {
      if (!ReplayActive()) TheSavedHunts().haveCheckpoint = false;
    } else {
      HuntMapFailed();
    }
    if (hunt.world) FreeLevel(*hunt.world);
    return;
  }
  KeepHuntStart(hunt);
  ViewState& view = TheView();
  view.spriteTexture = MenuState.tilesTexture;
  // Every hunt loads the sky again; the one of the hunt before is no longer shown.
  if (view.skyTexture != 0) glDeleteTextures(1, &view.skyTexture);
  view.skyTexture = 0;
  RequireTexture(LoadTextureRGB(view.skyTexture, "data/images/sky.png"), "data/images/sky.png");
  CompileBackground(*hunt.world);
  MenuState.musicStarted = 0;
  FrameLoop(hunt);
  KeepHuntEnd();
  HuntEnds(hunt);
  EndLevel(hunt);
}

void InitHunt() {
  ViewState& view = TheView();
  if (view.huntReady == 1) return;
  view.huntReady = 1;
  SetWindowTitle("Ghoulmarch");
  const int fontResult = LoadFont(view.textFont, "data/fonts/Vera.ttf", 14);
  RequireFont(fontResult, view.textFont.glyphCount, "data/fonts/Vera.ttf");
  FillHudSpots(view);
}

void FillHudSpots(ViewState& view) {
  for (int i = 0; i < HUD_SPOT_COUNT; ++i) {
    Vec2 spot;
    for (int draw = 1; draw <= 100; ++draw) {
      spot.x = static_cast<float>(Rnd() * 47.5 - 2.5);
      spot.y = static_cast<float>(Rnd() * 0.8);
      if (draw == 100) break;  // taken as it comes
      bool apart = true;
      for (int j = 0; j < i && apart; ++j) apart = std::fabs(spot.x - view.hudSpots[j].x) >= 5.0f;
      if (apart) break;
    }
    view.hudSpots[i] = spot;
  }
}

void EndLevel(Hunt& hunt) {
  SilenceWorldLoops();
  MenuState.musicStarted = 0;
  if (hunt.world) FreeLevel(*hunt.world);
}
