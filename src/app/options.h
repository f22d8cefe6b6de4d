// SPDX-License-Identifier: GPL-3.0-or-later
// The options and resolution screens of the title menu, and the window they reopen.
//
// Interface: `OptionsInput()` and `ResolutionInput()` are the key handlers of screens 1 and 3,
// called by `MenuInput` while a confirm, back, left or right key is held; every change is written
// to "config.eff" at once (`WriteConfig`), and a new bit depth or full-screen choice reopens the
// window. `DrawOptionsScreen()` and `DrawResolutionScreen()` each draw only while their screen is
// current, inside the menu's `Begin2D`/`End2D`; the resolution screen also counts its entries into
// `MenuState.resolutionCount` and `resolutionRows`, and applies the highlighted mode when
// `resolutionApply` asks for it. `OptionValueText(row)` is the value the options screen shows
// beside row 0..5 ("medium", "800x600", "32", "yes", "42%", "off"...), "" for other rows.
// `VolumeText(volume)` is a volume as shown: the whole part of 100 x volume / 255 and "%", or
// "off" at exactly 0. The options screen's rows, which the Records screen shares: at the scale
// `OptionsRowScale()`, `DrawLabelledRow(label, value, y)` puts a label at the left and its value
// at the right, the text's top at y, and `DrawRowMarkers(y)` the markers beside such a row.
// Resolution helpers and `ReopenDisplay` have headers of their own
// (resolution.h, options_display.h).
#pragma once

#include <string>

constexpr int OPTIONS_ROW_COUNT = 7;
constexpr int OPTIONS_RETURN_ROW = 6;

void OptionsInput();
void ResolutionInput();
void DrawOptionsScreen();
void DrawResolutionScreen();

std::string OptionValueText(int row);
float OptionsRowScale();
void DrawLabelledRow(const std::string& label, const std::string& value, float y);
void DrawRowMarkers(float y);
std::string VolumeText(float volume);
