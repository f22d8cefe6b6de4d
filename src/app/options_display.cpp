// SPDX-License-Identifier: GPL-3.0-or-later
// Closing and reopening the window for new display settings, and remaking what the old GL
// context held.
#include "app/asset_check.h"
#include "app/options_display.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/assets.h"
#include "app/config.h"
#include "app/display.h"
#include "app/menu_state.h"
#include "engine/display.h"
#include "platform/font.h"
#include "platform/window.h"
#include "view/view_state.h"

namespace {

// Everything named in the closed context is gone with it; the old names mean nothing now (and
// may belong to new objects), so they are dropped, never deleted.
void RemakeContextObjects() {
  ViewState& view = TheView();
  view.titleFont = BitmapFont();
  MenuState.titleTexture = 0;
  MenuState.tilesTexture = 0;
  LoadWindowAssets();
  // The hunt makes its text font once per process, so it is made again here once it exists.
  if (view.huntReady == 1) {
    view.textFont = BitmapFont();
    const int fontResult = LoadFont(view.textFont, "data/fonts/Vera.ttf", 14);
    RequireFont(fontResult, view.textFont.glyphCount, "data/fonts/Vera.ttf");
  }
  view.spriteTexture = MenuState.tilesTexture;
  // Every hunt deletes and remakes these two before use: a stale name would delete a live object.
  view.skyTexture = 0;
  view.backgroundList = 0;
}

std::string Describe(const DisplayChoice& c) {
  return std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
         std::to_string(c.bits) + "-bit, " +
         (c.windowMode == GLFW_FULLSCREEN ? "full screen" : "in a window");
}

// An X server whose last client just left starts over and turns new clients away for a
// moment, and closing GLFW made the game that last client: a refusal is believed only when it
// lasts.
bool OpenSoon(std::string& why) {
  // Only 16 and 32 bits ever open a window: no use waiting for another depth.
  const int attempts = DisplaySettings.bits == 16 || DisplaySettings.bits == 32 ? 40 : 1;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (TryOpenWindow(why)) return true;
  }
  return false;
}

}  // namespace

DisplayChoice CurrentDisplayChoice() {
  const DisplaySettingsRecord& d = DisplaySettings;
  DisplayChoice c;
  c.width = d.width;
  c.height = d.height;
  c.bits = d.bits;
  c.windowMode = d.windowMode;
  return c;
}

void ApplyDisplayChoice(const DisplayChoice& choice) {
  DisplaySettingsRecord& d = DisplaySettings;
  d.width = choice.width;
  d.height = choice.height;
  d.bits = choice.bits;
  d.windowMode = choice.windowMode;
}

void ReopenDisplay(const DisplayChoice& previous) {
  const DisplayChoice wanted = CurrentDisplayChoice();
  CloseWindow();
  std::string why;
  if (!OpenSoon(why)) {
    // A choice the display refuses must not leave a game that can no longer start: the window
    // the player had comes back, and so does the file that opened it.
    std::fprintf(stderr, "ghoulmarch: the display refused %s (%s); keeping %s\n",
                 Describe(wanted).c_str(), why.c_str(), Describe(previous).c_str());
    ApplyDisplayChoice(previous);
    WriteConfig();
    if (!OpenSoon(why)) {
      std::fprintf(stderr, "ghoulmarch: cannot open the window: %s\n", why.c_str());
      std::exit(1);
    }
  }
  InitGL();
  RemakeContextObjects();
  // The new window opens as "Loading..." like the first one; its assets are in again now.
  SetWindowTitle("Ghoulmarch");
}
