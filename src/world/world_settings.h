// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings that the world reads, filled in by the application.
//
// Interface: WorldSettings, a plain record kept in GameState::settings. The app copies its menu
// settings in before a hunt; the world never reads the app's records.
#pragma once

#include <cstdint>

struct WorldSettings {
  std::int32_t difficulty = 0;      // 0 easy, 1 medium, 2 hard
};
