// SPDX-License-Identifier: GPL-3.0-or-later
// The resolution screen: its keys, its columns of video modes, and applying the chosen one.
#include "app/options.h"
#include "app/resolution.h"

#include <string>
#include <vector>

#include "app/assets.h"
#include "app/world_sounds.h"
#include "app/config.h"
#include "app/menu_state.h"
#include "app/options_display.h"
#include "app/title.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "platform/font.h"
#include "engine/actions.h"
#include "platform/render.h"
#include "view/view_state.h"

namespace {

const Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void MoveColumn(int direction) {
  MenuStateRecord& m = MenuState;
  int8_t& s = m.selection[SCREEN_RESOLUTION];
  s = static_cast<int8_t>(StepResolutionColumn(s, m.resolutionCount, m.resolutionRows, direction));
  m.nextInputAt = static_cast<float>(Time(m.clock) + 0.2);
  PlayMenuSample(TheWorldSounds().bounce);
}

// The chosen mode becomes the window's: on record first, then the window reopens. The frame
// being drawn began in the closed context, so the new one gets a cleared frame of its own and
// the 2D view, which the menu's frame end then closes as usual.
void ApplyMode(const VideoMode& mode) {
  MenuStateRecord& m = MenuState;
  const DisplayChoice before = CurrentDisplayChoice();
  m.screen = SCREEN_OPTIONS;
  DisplaySettings.width = mode.width;
  DisplaySettings.height = mode.height;
  WriteConfig();
  ReopenDisplay(before);
  m.resolutionApply = 0;
  BeginFrame();
  Begin2D();
}

}  // namespace

void ResolutionInput() {
  MenuStateRecord& m = MenuState;
  if (ActionDown(ACTION_BACK)) {
    m.screen = SCREEN_OPTIONS;
    PlayMenuSample(TheWorldSounds().zombieSnarl2);
  }
  if (ActionDown(ACTION_MENU_LEFT)) MoveColumn(-1);
  if (ActionDown(ACTION_MENU_RIGHT)) MoveColumn(1);
  if (ActionDown(ACTION_CONFIRM)) {
    // Left with Esc in the same frame, the screen is gone: the confirm must not wait for it
    // and apply a mode the next time the screen shows.
    if (m.screen == SCREEN_RESOLUTION) m.resolutionApply = 1;
    PlayMenuSample(TheWorldSounds().zombieSnarl);
  }
}

void DrawResolutionScreen() {
  MenuStateRecord& m = MenuState;
  if (m.screen != SCREEN_RESOLUTION) return;
  const float W = static_cast<float>(DisplaySettings.width);
  const float H = static_cast<float>(DisplaySettings.height);
  const BitmapFont& font = TheView().titleFont;

  const std::string heading = "Select Resolution";
  const float sh = W * 0.6f / 640.0f;
  PrintText(font, W / 2 - TextWidth(font, heading) * sh / 2,
            H / 2 - TextHeight(font, heading) * sh / 2, sh, heading, kWhite);

  const float s = W * 0.43f / 640.0f;
  const std::vector<int> entries = ResolutionEntries();
  float widest = 0.0f;
  for (int i : entries) {
    const float w = static_cast<float>(TextWidth(font, ResolutionText(DisplaySettings.videoModes[i])));
    if (w > widest) widest = w;
  }
  const int count = static_cast<int>(entries.size());
  m.resolutionCount = static_cast<uint8_t>(count);
  const int r = ResolutionRowsFor(count);
  m.resolutionRows = static_cast<uint8_t>(r);

  const float px = s * widest + 62.8f * s;
  const float py = 14.1f * s + TextHeight(font, "800x600") * s / 2;
  const float x0 = W / 2 - (s * widest + 3 * px) / 2;
  const float y0 = H / 2 + py;
  int row = 0, column = 0;
  for (int k = 0; k < count; ++k) {
    const VideoMode mode = DisplaySettings.videoModes[entries[k]];
    const std::string text = ResolutionText(mode);
    const float x = x0 + column * px, y = y0 + row * py;
    PrintText(font, x, y, s, text, kWhite);
    if (k == m.selection[SCREEN_RESOLUTION]) {
      const float size = 27.4f * s, my = y + 9.4f * s;
      DrawMenuTile(x - 13.29f * s - 20.6f * s, my, size, 0.5f, 0.3125f);
      DrawMenuTile(x + s * TextWidth(font, text) + 3.24f * s, my, size, 0.5f, 0.3125f);
      if (m.resolutionApply == 1) {
        ApplyMode(mode);
        return;
      }
    }
    if (++row == r + 1) {
      ++column;
      row = 0;
    }
  }
  if (count == 0) {
    // Said, rather than an empty screen under its heading.
    const std::string none = "No sizes at " + std::to_string(DisplaySettings.bits) + "-bit colour";
    PrintText(font, W / 2 - TextWidth(font, none) * s / 2, y0, s, none, kWhite);
  }
  // A confirm with nothing highlighted (no modes at this depth) changes nothing, now or later.
  m.resolutionApply = 0;
}
