// SPDX-License-Identifier: GPL-3.0-or-later
// The one place the game reads keys and the gamepad: from the platform in play, from scripted
// tables in tests.
//
// Interface:
//   KeyDown(key)          1 while the key (engine/keys.h codes) is held, else 0.
//   KeyTable, SetKey      a scripted keyboard; `UseKeyTable(table)` makes every later KeyDown
//                         answer from it, `UseKeyTable(nullptr)` returns to the platform's;
//                         `KeyTableInUse()` is the one answering now (null: the platform's).
//   SetKeySource(fn)      the platform's keyboard (the window's); null: every key up.
//   PadState              one gamepad in the standard layout: connected, buttons (PAD_*), the
//                         left stick's axes (-1..1, y down). `PadNow()` is the pad as read last;
//                         `UsePadTable(pad)` answers from a test's fake pad instead, and
//                         `SetPadSource(fn)` is how the platform reads the real one.
#pragma once

constexpr int KEY_TABLE_SIZE = 512;  // covers every key code (KEY_LAST is 348)

struct KeyTable {
  unsigned char down[KEY_TABLE_SIZE] = {};
};

using KeySourceFn = int (*)(int key);

void SetKey(KeyTable& table, int key, bool down);
void UseKeyTable(const KeyTable* table);
const KeyTable* KeyTableInUse();
void SetKeySource(KeySourceFn fn);
int KeyDown(int key);

// Buttons of the standard gamepad layout (the order GLFW's gamepad mapping uses).
enum PadButton : int {
  PAD_A = 0,
  PAD_B = 1,
  PAD_X = 2,
  PAD_Y = 3,
  PAD_LEFT_BUMPER = 4,
  PAD_RIGHT_BUMPER = 5,
  PAD_BACK = 6,
  PAD_START = 7,
  PAD_GUIDE = 8,
  PAD_LEFT_THUMB = 9,
  PAD_RIGHT_THUMB = 10,
  PAD_DPAD_UP = 11,
  PAD_DPAD_RIGHT = 12,
  PAD_DPAD_DOWN = 13,
  PAD_DPAD_LEFT = 14,
  PAD_BUTTON_COUNT = 15,
};

struct PadState {
  bool connected = false;
  unsigned char buttons[PAD_BUTTON_COUNT] = {};
  float stickX = 0.0f, stickY = 0.0f;  // the left stick; y grows downwards
};

using PadSourceFn = bool (*)(PadState& pad);

void UsePadTable(const PadState* pad);
void SetPadSource(PadSourceFn fn);
const PadState& PadNow();
void ReadPad();  // the platform's pad, read once per drawn frame
