// SPDX-License-Identifier: GPL-3.0-or-later
// The menu state: what the title loop and its screens share for the whole run.
//
// Interface: the global `MenuState` (a `MenuStateRecord`), made once per process. Its fields hold
// the menu clocks and pacing, the current screen and each screen's highlighted item, the two menu
// textures, and the player's settings (difficulty, volumes) together with the sound switch.
// `InitMenuState()` marks it initialised, names the window "Ghoulmarch" and starts the clocks.
// `MenuItemCount(screen)` is the number of items the cursor walks over on that screen.
// `PlayMenuSample(sample)` plays a menu sound when the sound switch is on, first waiting for
// the sound to open (assets.h) when it is still opening; `sample` is a handle in TheWorldSounds(),
// taken by reference so it is read once the handles are there.
// `SoundVolume(volume)` is a stored volume as the sound layer takes it: rounded (halves to even)
// and kept within 0..255, since a hand-edited "config.eff" may hold any number.
#pragma once

#include <cstdint>

#include "engine/clock.h"
#include "engine/input.h"
#include "platform/fsound.h"

// Menu screens, the values of `MenuStateRecord::screen`.
enum MenuScreen : std::uint8_t {
  SCREEN_TITLE = 0,
  SCREEN_OPTIONS = 1,
  SCREEN_CONTROLS = 2,
  SCREEN_RESOLUTION = 3,
  SCREEN_LOADING = 4,
  SCREEN_PLAYER_MAPS = 5,
  SCREEN_RECORDS = 6,
};
constexpr int MENU_SCREEN_COUNT = 7;

// The controls screen's rows: one per hunter's action, then "Restore Defaults", then the way
// back to the title.
constexpr int CONTROL_DEFAULTS_ROW = 9;
constexpr int CONTROL_RETURN_ROW = 10;
constexpr int CONTROL_ROWS = 11;

// Frames of "Loading..." drawn before a hunt starts.
constexpr int LOADING_FRAMES = 5;

struct MenuStateRecord {
  std::uint8_t initialised = 0;
  std::uint8_t quit = 0;
  float nextInputAt = 0.0f;     // menu clock time before which menu keys are ignored
  GameClock clock;              // all menu timing
  FpsCounter fpsA;              // measured once per pacing alarm
  FpsCounter fpsB;              // measured every frame
  GameClock pacer;              // pacing alarm, period from 0.001 s
  std::uint8_t frameDue = 0;    // 255 in a frame whose pacing alarm rang
  std::uint8_t screen = SCREEN_TITLE;
  std::uint32_t titleTexture = 0;
  std::uint32_t tilesTexture = 0;  // the sprite atlas, handed to every hunt
  std::int8_t selection[MENU_SCREEN_COUNT] = {};
  std::uint8_t loadingFrames = 0;
  std::uint8_t resolutionCount = 0;
  std::uint8_t resolutionApply = 0;
  std::uint8_t resolutionRows = 0;
  std::uint8_t difficulty = 0;  // 0 easy, 1 medium, 2 hard
  float musicVolume = 0.0f;     // 0..255
  float sfxVolume = 0.0f;       // 0..255
  std::uint8_t soundEnabled = 0;
  std::uint8_t musicStarted = 0;
  std::int8_t rebinding = -1;   // the controls screen waits for a key for this action; -1 none
  unsigned char keysBefore[KEY_TABLE_SIZE] = {};  // keys down the frame before, while it waits
};

extern MenuStateRecord MenuState;

void InitMenuState();
int MenuItemCount(int screen);
void PlayMenuSample(const FSOUND_SAMPLE& sample);
std::int32_t SoundVolume(float volume);
