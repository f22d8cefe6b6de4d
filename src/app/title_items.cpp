// SPDX-License-Identifier: GPL-3.0-or-later
// The title's list of items, with "Continue" only while there is a checkpoint to go on from.
#include "app/title_items.h"

#include "app/hunt_keeping.h"
#include "app/menu_state.h"

namespace {

struct Item {
  TitleItem what;
  const char* text;
};

const Item kItems[] = {
    {TITLE_CONTINUE, "Continue"}, {TITLE_BEGIN, "Begin Hunting"}, {TITLE_PLAYER_MAPS, "Player Maps"},
    {TITLE_CONTROLS, "Controls"}, {TITLE_OPTIONS, "Options"},      {TITLE_RECORDS, "Records"},
    {TITLE_QUIT, "Run Home to Mommy"},
};
constexpr int kAll = sizeof kItems / sizeof kItems[0];

// The first item shown: 0 with "Continue", 1 without. A change since the last look moves the
// cursor along, so that it stays on its item.
int First() {
  static int before = -1;
  const int first = TheSavedHunts().haveCheckpoint ? 0 : 1;
  if (before >= 0 && first != before) {
    std::int8_t& s = MenuState.selection[SCREEN_TITLE];
    int moved = s + before - first;
    if (moved < 0) moved = 0;
    if (moved >= kAll - first) moved = kAll - first - 1;
    s = static_cast<std::int8_t>(moved);
  }
  before = first;
  return first;
}

const Item& At(int i) {
  const int first = First();
  int at = first + i;
  if (at < first || at >= kAll) at = kAll - 1;
  return kItems[at];
}

}  // namespace

int TitleItemCount() { return kAll - First(); }
TitleItem TitleItemAt(int i) { return At(i).what; }
const char* TitleItemText(int i) { return At(i).text; }
