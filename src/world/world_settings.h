// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings that the world reads, filled in by the application.
//
// Interface: WorldSettings, a plain record kept in GameState::settings. The app copies its menu
// settings in before a hunt (and whenever they change); the world never reads the app's records.
#pragma once

#include <cstdint>

struct WorldSettings {
  std::int32_t difficulty = 0;      // 0 easy, 1 medium, 2 hard
  std::uint8_t soundEnabled = 0;    // 1: gameplay may play samples
  std::int32_t sfxVolume = 255;     // 0..255, effects
  std::int32_t musicVolume = 255;   // 0..255, music stream
};
