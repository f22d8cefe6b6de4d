// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen's items: "Continue" first while a checkpoint is kept (hunt_keeping.h), then
// "Begin Hunting", "Player Maps", "Controls", "Options", "Records" and "Run Home to Mommy".
//
// Interface:
//   TitleItem            what an item does when confirmed.
//   TitleItemCount()     the items as they stand (MenuItemCount of the title screen).
//   TitleItemAt(i), TitleItemText(i)   item i (0-based) and its text; out of range, the last.
// When "Continue" comes or goes (a hunt left a checkpoint, or ended and took it), the title's
// cursor moves with it and stays on the item it was on ("Begin Hunting" when it was on
// "Continue"), so coming back from a hunt finds the cursor where it was.
#pragma once

enum TitleItem {
  TITLE_CONTINUE,
  TITLE_BEGIN,
  TITLE_PLAYER_MAPS,
  TITLE_CONTROLS,
  TITLE_OPTIONS,
  TITLE_RECORDS,
  TITLE_QUIT
};

int TitleItemCount();
TitleItem TitleItemAt(int i);
const char* TitleItemText(int i);
