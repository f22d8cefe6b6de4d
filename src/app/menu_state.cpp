// SPDX-License-Identifier: GPL-3.0-or-later
// The menu state record and its start.
#include "app/menu_state.h"

#include "app/assets.h"
#include "app/player_maps.h"
#include "app/records_screen.h"
#include "app/title.h"
#include "app/title_items.h"
#include "app/title_timers.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "app/world_sounds.h"

MenuStateRecord MenuState;

void InitMenuState() {
  MenuStateRecord& m = MenuState;
  m.initialised = 1;
  SetWindowTitle("Ghoulmarch");
  StartLoopTimers(m.clock, m.fpsA, m.pacer);
}

int MenuItemCount(int screen) {
  switch (screen) {
    case SCREEN_TITLE: return TitleItemCount();
    case SCREEN_OPTIONS: return 7;
    case SCREEN_CONTROLS: return CONTROL_ROWS;
    case SCREEN_RESOLUTION: return MenuState.resolutionCount;
    case SCREEN_PLAYER_MAPS: return PlayerMapRows();
    case SCREEN_RECORDS: return RECORDS_ROWS;
    default: return 0;
  }
}

void PlayMenuSample(const FSOUND_SAMPLE& sample) {
  // A key in the moments while the sound still opens waits for it, and the title takes the
  // sound up first as its frame would have (also when it settled since the last frame, which
  // has then not taken it up yet); only then is the handle read.
  AwaitSound();
  TitleMusic();
  if (MenuState.soundEnabled == 1) PlaySample(sample);
}

std::int32_t SoundVolume(float volume) {
  return LayerVolume(volume);
}

