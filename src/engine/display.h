// SPDX-License-Identifier: GPL-3.0-or-later
// The window's size, colour depth, mode and the monitor's video modes, shared by every drawer.
//
// Interface: the global `DisplaySettings` record. The shell fills it from "config.eff" and the
// window-size callback; `Begin2D`/`End2D` and every 2D layout read `width` and `height` from it.
// It lives in the engine (not the shell) because the engine's render helpers read it.
// `width` and `height` are the picture: a window resized to another shape shows it whole, at
// its own proportions, centred with black bars; `viewX`/`viewY` place it in the framebuffer.
// `FitPicture(aspectW, aspectH, areaW, areaH)` is that rectangle: the largest of the given
// proportions inside the area, centred (whole pixels, never larger than the area).
#pragma once

#include <cstdint>

// The game's own window-mode values (the numbers GLFW 2 used); GLFW 3 has no such constants.
constexpr int32_t GLFW_WINDOW = 0x10001;
constexpr int32_t GLFW_FULLSCREEN = 0x10002;

constexpr int VIDEO_MODE_MAX = 99;

// One monitor mode in the old five-number layout the resolution screen lists.
struct VideoMode {
  int32_t width;
  int32_t height;
  int32_t redBits;
  int32_t greenBits;
  int32_t blueBits;
};

struct DisplaySettingsRecord {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bits = 0;
  int32_t windowMode = 0;  // GLFW_WINDOW, GLFW_FULLSCREEN, or 0 until the configuration says
  int32_t frameCap = 0;    // frames a second to draw; 0 = the display's own rate
  int32_t viewX = 0;       // the picture's lower-left corner in the framebuffer
  int32_t viewY = 0;
  VideoMode videoModes[VIDEO_MODE_MAX] = {};
  int32_t videoModeCount = 0;
};

extern DisplaySettingsRecord DisplaySettings;

struct PictureRect {
  int32_t x, y, width, height;
};

PictureRect FitPicture(int32_t aspectW, int32_t aspectH, int32_t areaW, int32_t areaH);
