// The one place the game reads keys: from GLFW in play, from a scripted key table in tests.
//
// Interface: `KeyDown(key)` gives 1 while the key is held and 0 otherwise. Key codes are GLFW 3's
// (GLFW_KEY_ESCAPE, GLFW_KEY_ENTER, GLFW_KEY_UP, letters as their upper-case codes 'A'..'Z').
// `UseKeyTable(table)` makes every later `KeyDown` answer from the table (a test fills it frame by
// frame with `SetKey`); `UseKeyTable(nullptr)` returns to the window's keyboard. Without a table
// and without a window every key reads as up. `KeyTableInUse()` is the table answering now
// (null: the window), so a caller that puts in its own can put the earlier one back.
#pragma once

constexpr int KEY_TABLE_SIZE = 512;  // covers GLFW_KEY_LAST (348)

struct KeyTable {
  unsigned char down[KEY_TABLE_SIZE] = {};
};

void SetKey(KeyTable& table, int key, bool down);
void UseKeyTable(const KeyTable* table);
const KeyTable* KeyTableInUse();
int KeyDown(int key);
