// The title loop, its key handling over the menu screens, and the title music.
#include "app/title.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/assets.h"
#include "app/hunt.h"
#include "app/menu_state.h"
#include "app/options.h"
#include "engine/clock.h"
#include "engine/frame_pace.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "engine/window.h"

namespace {

HuntEntryFn gHunt = nullptr;

void RunHunt() {
  if (gHunt) {
    gHunt();
  } else {
    PlayLevel();
  }
}

bool ConfirmHeld() { return KeyDown(GLFW_KEY_ENTER) || KeyDown(GLFW_KEY_SPACE); }
bool ConfirmOrBackHeld() { return ConfirmHeld() || KeyDown(GLFW_KEY_ESCAPE); }

}  // namespace

void SetHuntEntry(HuntEntryFn fn) { gHunt = fn; }

void TitleLoop() {
  do {
    TitleFrame();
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
  const int n = MenuItemCount(m.screen);
  const double t = Time(m.clock);
  if (m.nextInputAt < t) {
    // A screen without items has no cursor to move; a count that shrank under the cursor
    // (fewer video modes after a depth change) brings it back into the list.
    int8_t& s = m.selection[m.screen < MENU_SCREEN_COUNT ? m.screen : 0];
    if (KeyDown(GLFW_KEY_UP) && n > 0) {
      int v = s - 1;
      if (v < 0) v += n;
      if (v >= n) v = n - 1;
      s = static_cast<int8_t>(v);
      m.nextInputAt = static_cast<float>(t + 0.2);
      PlayMenuSample(sndBounce);
    }
    if (KeyDown(GLFW_KEY_DOWN) && n > 0) {
      int v = s + 1;
      if (v >= n) v = 0;
      s = static_cast<int8_t>(v);
      m.nextInputAt = static_cast<float>(t + 0.2);
      PlayMenuSample(sndBounce);
    }
    if (ConfirmOrBackHeld() || KeyDown(GLFW_KEY_LEFT) || KeyDown(GLFW_KEY_RIGHT)) {
      switch (m.screen) {
        case SCREEN_TITLE: TitleInput(); break;
        case SCREEN_OPTIONS: OptionsInput(); break;
        case SCREEN_CONTROLS: ControlsInput(); break;
        case SCREEN_RESOLUTION: ResolutionInput(); break;
        default: break;
      }
      if (ConfirmOrBackHeld()) m.nextInputAt = static_cast<float>(t + 0.3);
    }
  }
  if (m.screen == SCREEN_LOADING && m.loadingFrames == LOADING_FRAMES) {
    RunHunt();
    m.loadingFrames = 0;
    m.screen = SCREEN_TITLE;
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
    PlayMenuSample(sndZombieSnarl);
    switch (m.selection[SCREEN_TITLE]) {
      case 0:
        m.screen = SCREEN_LOADING;
        m.loadingFrames = 0;
        break;
      case 1: m.screen = SCREEN_CONTROLS; break;
      case 2: m.screen = SCREEN_OPTIONS; break;
      case 3: m.quit = 1; break;
      default: break;
    }
  }
  if (KeyDown(GLFW_KEY_ESCAPE)) m.quit = 1;
}

void ControlsInput() {
  if (ConfirmOrBackHeld()) {
    MenuState.screen = SCREEN_TITLE;
    PlayMenuSample(sndZombieSnarl2);
  }
}

void TitleMusic() {
  soundActive = 1;
  SetVolumes(SoundVolume(MenuState.sfxVolume), SoundVolume(MenuState.musicVolume));
  if (MenuState.musicStarted == 0) {
    MenuState.musicStarted = 1;
    if (MenuState.soundEnabled == 1) PlayMusic("data/sounds/eerie.ogg");
  }
}
