// SPDX-License-Identifier: GPL-3.0-or-later
// What drawing a hunt needs beside the world: fonts, textures, the level's display list and the
// HUD's layout. The world (world/game_state.h) holds none of it.
//
// Interface:
//   ViewState         whether the hunts' one-time set-up is done, the two fonts (the 14-pixel text font of the dialog and HUD, the title
//                     font of the menus, overlays and HUD labels), the sprite atlas and sky
//                     textures, the background's display list, and the HUD's decoration spots.
//   TheView()         the process's one ViewState: fonts and textures live as long as the window,
//                     the display list as long as its level (CompileBackground remakes it).
//   HUD_SPOT_COUNT    how many decoration spots the HUD scatters.
#pragma once

#include <cstdint>

#include "engine/font_record.h"
#include "engine/math/vec.h"

constexpr int HUD_SPOT_COUNT = 33;

struct ViewState {
  std::uint8_t huntReady = 0;        // the text font and HUD spots are made (the first hunt)
  BitmapFont textFont;
  BitmapFont titleFont;
  std::uint32_t spriteTexture = 0;
  std::uint32_t skyTexture = 0;
  std::uint32_t backgroundList = 0;  // GL display list of the level's background
  Vec2 hudSpots[HUD_SPOT_COUNT];
};

ViewState& TheView();
