// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog box over the world while a conversation is open.
//
// Interface:
//   PortraitCell(sprite, s, t)  the atlas corner of a speaker's portrait (0.125 x 0.0625):
//                               "SI_HOTCHICK" (0.5, 0.6875), "SI_PLAYER" (0.5, 0.0625),
//                               "SI_TRV" (0.875, 0.6875), any other name (0, 0).
//   DrawDialogBox(gs)           when `dialog.active`: the shaded box around the screen's centre,
//                               growing 26 pixels per text line, the current line's text and
//                               speaker in `textFont`, and the speaker's portrait. Inside
//                               Begin2D/End2D; leaves texturing off.
//   DialogTextTop(font, line, cy, i)  the top of text line i: the first line centred on cy, each
//                               next one 26 pixels lower, whatever its own height.
#pragma once

#include <cstddef>
#include <string>

#include "world/dialog_line.h"

struct BitmapFont;
struct GameState;

float DialogTextTop(const BitmapFont& font, const DialogLine& line, float cy, std::size_t i);
void PortraitCell(const std::string& sprite, float& s, float& t);
void DrawDialogBox(const GameState& gs);
