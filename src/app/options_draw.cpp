// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the options screen: six settings with their values, the way back, the row markers.
#include "app/options.h"

#include <cmath>
#include <string>

#include "app/menu_state.h"
#include "app/title.h"
#include "engine/display.h"
#include "platform/font.h"
#include "view/view_state.h"

namespace {

// Indexed by row number: the six settings in the order OptionValueText's cases number them, then
// the way back.
const char* const kLabels[OPTIONS_ROW_COUNT] = {
    "difficulty", "resolution", "bit depth", "fullscreen",
    "sound fx vol", "music volume", "Return to Title Menu",
};

const Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// Volumes are held on a 0 to 255 scale and shown as a whole percent, cut down rather than rounded:
// 63.75 gives "25%", 127.5 gives "50%", 255 gives "100%", and 1 gives "0%". Only exactly zero
// shows as "off".
std::string VolumeText(float volume) {
  if (volume == 0.0f) return "off";
  const double percent = std::trunc(100.0 * volume / 255.0);
  // A hand-edited file may hold any number; what cannot be a whole number shows as 0.
  const long long whole = std::isfinite(percent) && std::fabs(percent) < 1e15
                              ? static_cast<long long>(percent) : 0;
  return std::to_string(whole) + "%";
}

std::string OptionValueText(int row) {
  const DisplaySettingsRecord& d = DisplaySettings;
  switch (row) {
    case 0: {
      const char* const names[] = {"easy", "medium", "hard"};
      // Any difficulty above 2 shows the first name rather than reading past the three names.
      return names[MenuState.difficulty <= 2 ? MenuState.difficulty : 0];
    }
    case 1: return std::to_string(d.width) + "x" + std::to_string(d.height);
    case 2: return std::to_string(d.bits);
    case 3: return d.windowMode == GLFW_FULLSCREEN ? "yes" : "no";
    case 4: return VolumeText(MenuState.sfxVolume);
    case 5: return VolumeText(MenuState.musicVolume);
    // The way back, and any row number past the settings, has no value text.
    default: return "";
  }
}

// Grows in step with the window's width: 0.547 at 640 pixels wide, 1.094 at 1280.
float OptionsRowScale() { return static_cast<float>(DisplaySettings.width) * 0.547f / 640.0f; }

void DrawLabelledRow(const std::string& label, const std::string& value, float y) {
  const float W = static_cast<float>(DisplaySettings.width);
  const BitmapFont& font = TheView().titleFont;
  const float s = OptionsRowScale();
  // The label starts 187.5 s left of the centre and the value ends 187.5 s right of it, so values
  // of any width line up on the right; at 640 wide that span runs from about 217 to 423 pixels.
  PrintText(font, W / 2 - 187.5f * s, y, s, label, kWhite);
  PrintText(font, W / 2 + 187.5f * s - TextWidth(font, value) * s, y, s, value, kWhite);
}

void DrawRowMarkers(float y) {
  const float W = static_cast<float>(DisplaySettings.width);
  const float s = OptionsRowScale();
  // The two square markers, each m wide, sit just outside the rows' text: the left one ends 200 s
  // left of the centre and the right one starts 200 s right of it.
  const float m = 26.68f * s;
  DrawMenuTile(W / 2 - 200.0f * s - m, y + 8.1f * s, m, 0.125f, 1.0f);
  DrawMenuTile(W / 2 + 200.0f * s, y + 8.1f * s, m, 0.125f, 1.0f);
}

void DrawOptionsScreen() {
  if (MenuState.screen != SCREEN_OPTIONS) return;
  const float W = static_cast<float>(DisplaySettings.width);
  const float H = static_cast<float>(DisplaySettings.height);
  const BitmapFont& font = TheView().titleFont;
  const float s = OptionsRowScale();
  const int selected = MenuState.selection[SCREEN_OPTIONS];
  for (int i = 0; i < OPTIONS_ROW_COUNT; ++i) {
    const std::string label = kLabels[i];
    const float h = static_cast<float>(TextHeight(font, label));
    // Row 0 is centred on the window's middle, and each later row is 33.3 s lower, about 18 pixels
    // at 640 wide.
    float y = H / 2 - h * s / 2 + i * 33.3f * s;
    if (i < OPTIONS_RETURN_ROW) {
      DrawLabelledRow(label, OptionValueText(i), y);
    } else {
      // The way back stands a little apart from the settings, centred.
      y = H / 2 - h * s / 2 + i * 36.44f * s;
      PrintText(font, W / 2 - TextWidth(font, label) * s / 2, y, s, label, kWhite);
    }
    // The markers take the row's final y, so on the way back they follow its wider spacing.
    if (i == selected) DrawRowMarkers(y);
  }
}
