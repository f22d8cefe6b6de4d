// SPDX-License-Identifier: GPL-3.0-or-later
// Key and pad state for the whole game, answered by the platform or by a test's tables.
#include "engine/input.h"

namespace {

const KeyTable* gTable = nullptr;
KeySourceFn gKeySource = nullptr;
const PadState* gPadTable = nullptr;
PadSourceFn gPadSource = nullptr;
PadState gPad;

bool InTable(int key) { return key >= 0 && key < KEY_TABLE_SIZE; }

}  // namespace

void SetKey(KeyTable& table, int key, bool down) {
  if (InTable(key)) table.down[key] = down ? 1 : 0;
}

void UseKeyTable(const KeyTable* table) { gTable = table; }

const KeyTable* KeyTableInUse() { return gTable; }

void SetKeySource(KeySourceFn fn) { gKeySource = fn; }

int KeyDown(int key) {
  if (gTable) return InTable(key) && gTable->down[key] ? 1 : 0;
  if (!gKeySource || !InTable(key)) return 0;
  return gKeySource(key) ? 1 : 0;
}

void UsePadTable(const PadState* pad) { gPadTable = pad; }

void SetPadSource(PadSourceFn fn) {
  gPadSource = fn;
  gPad = PadState();
}

const PadState& PadNow() { return gPadTable ? *gPadTable : gPad; }

void ReadPad() {
  PadState pad;
  // A pad pulled out mid-game reads as nothing held, never as the last state it had.
  if (gPadSource && !gPadSource(pad)) pad = PadState();
  gPad = pad;
}
