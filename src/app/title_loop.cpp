// SPDX-License-Identifier: GPL-3.0-or-later
// The title loop, its key handling over the menu screens, and the title music.
#include "app/title.h"

#include "app/assets.h"
#include "app/world_sounds.h"
#include "app/hunt.h"
#include "app/hunt_keeping.h"
#include "app/hunt_record.h"
#include "app/menu_state.h"
#include "app/options.h"
#include "app/player_maps.h"
#include "app/records_screen.h"
#include "app/title_items.h"
#include "engine/clock.h"
#include "engine/frame_pace.h"
#include "engine/actions.h"
#include "engine/input.h"
#include "engine/keys.h"
#include "app/config.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace {

HuntEntryFn gHunt = nullptr;

void RunHunt() {
  AwaitSound();
  if (gHunt) {
    gHunt();
  } else {
    PlayLevel();
  }
  ClearTitleChoice();  // a "Continue" or a best's replay is for that one hunt
}

bool ConfirmHeld() { return ActionDown(ACTION_CONFIRM); }
bool ConfirmOrBackHeld() { return ConfirmHeld() || ActionDown(ACTION_BACK); }

}  // namespace

void SetHuntEntry(HuntEntryFn fn) { gHunt = fn; }

void TitleLoop() {
  do {
    TitleFrame();
    StartWantedSound();  // the first picture is up: now the sound device may take a core
    PaceFrame();
  } while (MenuState.quit != 1);
}

void TitleFrame() {
  NextFrame();
  MenuInput();
  UpdateMenuTimers();
  TitleMusic();
  DrawMenu();
}

void MenuInput() {
  MenuStateRecord& m = MenuState;
  CheckMenuWindow();
  if (m.screen == SCREEN_CONTROLS && m.rebinding >= 0) {
    ControlsCapture();
    return;
  }
  const int n = MenuItemCount(m.screen);
  const double t = Time(m.clock);
  if (m.nextInputAt < t) {
    // A screen without items has no cursor to move; a count that shrank under the cursor
    // (fewer video modes after a depth change) brings it back into the list.
    int8_t& s = m.selection[m.screen < MENU_SCREEN_COUNT ? m.screen : 0];
    if (ActionDown(ACTION_MENU_UP) && n > 0) {
      int v = s - 1;
      if (v < 0) v += n;
      if (v >= n) v = n - 1;
      s = static_cast<int8_t>(v);
      m.nextInputAt = static_cast<float>(t + 0.2);
      PlayMenuSample(TheWorldSounds().bounce);
    }
    if (ActionDown(ACTION_MENU_DOWN) && n > 0) {
      int v = s + 1;
      if (v >= n) v = 0;
      s = static_cast<int8_t>(v);
      m.nextInputAt = static_cast<float>(t + 0.2);
      PlayMenuSample(TheWorldSounds().bounce);
    }
    if (ConfirmOrBackHeld() || ActionDown(ACTION_MENU_LEFT) || ActionDown(ACTION_MENU_RIGHT)) {
      switch (m.screen) {
        case SCREEN_TITLE: TitleInput(); break;
        case SCREEN_OPTIONS: OptionsInput(); break;
        case SCREEN_CONTROLS: ControlsInput(); break;
        case SCREEN_RESOLUTION: ResolutionInput(); break;
        case SCREEN_PLAYER_MAPS: PlayerMapsInput(); break;
        case SCREEN_RECORDS: RecordsInput(); break;
        default: break;
      }
      if (ConfirmOrBackHeld()) m.nextInputAt = static_cast<float>(t + 0.3);
    }
  }
  if (m.screen == SCREEN_LOADING && m.loadingFrames == LOADING_FRAMES) {
    RunHunt();
    // Keys still held from the hunt (fire, jump through "Game Over") must not act on the menu.
    SuppressHeldActions();
    m.loadingFrames = 0;
    // A hunt on a map of the Player Maps list comes back to the list; "Begin Hunting" starts
    // on the game's first map again.
    if (HuntMapFromList())
      OpenPlayerMaps();
    else
      m.screen = SCREEN_TITLE;
    SetHuntMap("", false);
    m.nextInputAt = static_cast<float>(Time(m.clock) + 0.3);
  }
}

void CheckMenuWindow() {
  if (WindowOpened() == 0) MenuState.quit = 1;
  DebugNudge(MenuState.clock);
}

void TitleInput() {
  MenuStateRecord& m = MenuState;
  if (ConfirmHeld()) {
    PlayMenuSample(TheWorldSounds().zombieSnarl);
    switch (TitleItemAt(m.selection[SCREEN_TITLE])) {
      case TITLE_CONTINUE:
        SetHuntMap("", false);
        ChooseFromTitle(&TheSavedHunts().checkpoint, nullptr);
        m.screen = SCREEN_LOADING;
        m.loadingFrames = 0;
        break;
      case TITLE_BEGIN:
        SetHuntMap("", false);
        m.screen = SCREEN_LOADING;
        m.loadingFrames = 0;
        break;
      case TITLE_PLAYER_MAPS: OpenPlayerMaps(); break;
      case TITLE_CONTROLS: m.screen = SCREEN_CONTROLS; break;
      case TITLE_OPTIONS: m.screen = SCREEN_OPTIONS; break;
      case TITLE_RECORDS: m.screen = SCREEN_RECORDS; break;
      case TITLE_QUIT: m.quit = 1; break;
    }
  }
  if (ActionDown(ACTION_BACK)) m.quit = 1;
}

void ControlsInput() {
  MenuStateRecord& m = MenuState;
  const int row = m.selection[SCREEN_CONTROLS];
  if (ActionDown(ACTION_BACK)) {
    m.screen = SCREEN_TITLE;
    PlayMenuSample(TheWorldSounds().zombieSnarl2);
    return;
  }
  if (!ActionDown(ACTION_CONFIRM)) return;
  if (row >= 0 && row < GAME_ACTION_COUNT) {
    // The next key that goes down binds; the ones held now (the confirm key) must come up first.
    m.rebinding = static_cast<std::int8_t>(row);
    for (int k = 0; k < KEY_TABLE_SIZE; ++k) m.keysBefore[k] = KeyDown(k) ? 1 : 0;
    PlayMenuSample(TheWorldSounds().bounce);
  } else if (row == CONTROL_DEFAULTS_ROW) {
    TheBindings() = DefaultBindings();
    WriteConfig();
    PlayMenuSample(TheWorldSounds().grenadeLauncher);
  } else {
    m.screen = SCREEN_TITLE;
    PlayMenuSample(TheWorldSounds().zombieSnarl2);
  }
}

void ControlsCapture() {
  MenuStateRecord& m = MenuState;
  int pressed = 0;
  for (int k = KEY_SPACE; k <= KEY_LAST; ++k) {
    const unsigned char down = KeyDown(k) ? 1 : 0;
    if (down && !m.keysBefore[k] && pressed == 0) pressed = k;
    m.keysBefore[k] = down;
  }
  if (pressed == 0) return;
  if (pressed != KEY_ESCAPE) {  // esc cancels and keeps the binding
    Rebind(TheBindings(), m.rebinding, pressed);
    WriteConfig();
  }
  PlayMenuSample(TheWorldSounds().zombieSnarl);
  m.rebinding = -1;
  m.nextInputAt = static_cast<float>(Time(m.clock) + 0.3);
  SuppressHeldActions();  // the key just bound (an arrow, say) must not also move the cursor
}

void TitleMusic() {
  // While the sound still opens the title draws on without it and takes it up once it is there.
  if (!SoundSettled(false)) return;
  soundActive = 1;
  SetVolumes(SoundVolume(MenuState.sfxVolume), SoundVolume(MenuState.musicVolume));
  if (MenuState.musicStarted == 0) {
    MenuState.musicStarted = 1;
    if (MenuState.soundEnabled == 1) PlayMusic("data/sounds/eerie.ogg");
  }
}
