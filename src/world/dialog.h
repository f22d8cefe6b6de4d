// SPDX-License-Identifier: GPL-3.0-or-later
// The map's one dialog: it opens when the hunter walks up to it, and each fresh press of the
// page action turns one page, at most one every 0.3 s.
//
// Interface:
//   AdvanceDialog(gs)   once per step, also while the world is frozen: opens the dialog
//                       (`active`) when the player is within 0.2 of its x; while open, a fresh
//                       press of the page action (space by default) after `nextAdvanceAt` turns
//                       to the next line and holds both weapons and the next page back 0.3 s;
//                       after the last line the dialog is `finished` and closed for good in this
//                       level, and the actions held then count only once let go.
// The lines themselves are read with dialog_line.h.
#pragma once

struct GameState;

constexpr float DIALOG_REACH = 0.2f;
constexpr double DIALOG_PAGE_DELAY = 0.3;

void AdvanceDialog(GameState& gs);
