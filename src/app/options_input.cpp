// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen's keys: difficulty, resolution, depth, full screen, volumes, and back;
// left, right and Enter each change every row.
#include "app/options.h"

#include "app/assets.h"
#include "app/world_sounds.h"
#include "app/config.h"
#include "app/menu_state.h"
#include "app/options_display.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/actions.h"

namespace {

// Volume change per second while left or right is held: silent to full in about 1.5 s.
constexpr float kVolumeRate = 175.0f;
// What Enter adds to a volume.
constexpr float kVolumeStep = 255.0f / 4.0f;

enum OptionsRow {
  ROW_DIFFICULTY = 0,
  ROW_RESOLUTION = 1,
  ROW_BIT_DEPTH = 2,
  ROW_FULLSCREEN = 3,
  ROW_SFX_VOLUME = 4,
  ROW_MUSIC_VOLUME = 5,
};

// Left (-1) or right (+1) on a volume row.
void NudgeVolume(int row, float direction) {
  MenuStateRecord& m = MenuState;
  const float step = kVolumeRate * static_cast<float>(Delta(m.clock)) * direction;
  if (row == ROW_SFX_VOLUME) m.sfxVolume += step;
  if (row == ROW_MUSIC_VOLUME) m.musicVolume += step;
  if (direction < 0) {
    if (m.sfxVolume < 0.0f) m.sfxVolume = 0.0f;
    if (m.musicVolume < 0.0f) m.musicVolume = 0.0f;
  } else {
    if (m.sfxVolume > 255.0f) m.sfxVolume = 255.0f;
    if (m.musicVolume > 255.0f) m.musicVolume = 255.0f;
  }
  WriteConfig();
}

}  // namespace

void OptionsInput() {
  MenuStateRecord& m = MenuState;
  DisplaySettingsRecord& d = DisplaySettings;
  const int s = m.selection[SCREEN_OPTIONS];
  const DisplayChoice before = CurrentDisplayChoice();
  bool reopen = false;
  const bool confirm = ActionDown(ACTION_CONFIRM) != 0;
  const int side = ActionDown(ACTION_MENU_LEFT) ? -1 : (ActionDown(ACTION_MENU_RIGHT) ? 1 : 0);
  // The volumes slide while left or right is held; every other choice takes one step a press,
  // Enter and right forwards, left backwards.
  const bool volumeRow = s == ROW_SFX_VOLUME || s == ROW_MUSIC_VOLUME;
  const int step = confirm ? 1 : (volumeRow || s == OPTIONS_RETURN_ROW ? 0 : side);
  if (step != 0) {
    PlayMenuSample(TheWorldSounds().grenadeLauncher);
    if (s == ROW_DIFFICULTY) m.difficulty = static_cast<std::uint8_t>((m.difficulty + 3 + step) % 3);
    if (s == ROW_BIT_DEPTH) {
      if (d.bits == 16) d.bits = 32;
      else if (d.bits == 32) d.bits = 16;
      reopen = true;
    }
    if (s == ROW_FULLSCREEN) {
      // A file without the key leaves the mode unset, and such a window is a window: the
      // switch then turns it into full screen rather than doing nothing.
      d.windowMode = d.windowMode == GLFW_FULLSCREEN ? GLFW_WINDOW : GLFW_FULLSCREEN;
      reopen = true;
    }
    if (volumeRow) {
      // Enter turns a volume up a quarter at a time, and from full back to silent.
      float& v = s == ROW_SFX_VOLUME ? m.sfxVolume : m.musicVolume;
      v = v >= 255.0f ? 0.0f : (v + kVolumeStep > 255.0f ? 255.0f : v + kVolumeStep);
    }
    if (s == ROW_RESOLUTION) m.screen = SCREEN_RESOLUTION;
    if (s == OPTIONS_RETURN_ROW && confirm) m.screen = SCREEN_TITLE;
    WriteConfig();  // before the window reopens, so a refused mode is on record as chosen
    if (!confirm) m.nextInputAt = static_cast<float>(Time(m.clock) + 0.3);
  }
  if (ActionDown(ACTION_BACK)) m.screen = SCREEN_TITLE;
  if (volumeRow && !confirm && side != 0) NudgeVolume(s, static_cast<float>(side));
  if (reopen) {
    ReopenDisplay(before);
    // The new window knows nothing of the key that is still down, so the menu's wait after a
    // confirm is set here rather than left to that key's state.
    m.nextInputAt = static_cast<float>(Time(m.clock) + 0.3);
  }
}
