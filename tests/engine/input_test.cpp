// SPDX-License-Identifier: GPL-3.0-or-later
// The key seam: a scripted table answers every key read, and codes outside it read as up.
#include "engine/input.h"

#include <gtest/gtest.h>

#include "engine/keys.h"

namespace {

TEST(InputTest, ScriptedTableAnswersAndStrayCodesReadUp) {
  KeyTable keys;
  SetKey(keys, KEY_ENTER, true);
  SetKey(keys, 'F', true);
  SetKey(keys, -5, true);       // ignored
  SetKey(keys, 100000, true);   // ignored
  UseKeyTable(&keys);
  EXPECT_EQ(KeyDown(KEY_ENTER), 1);
  EXPECT_EQ(KeyDown('F'), 1);
  EXPECT_EQ(KeyDown(KEY_ESCAPE), 0);
  EXPECT_EQ(KeyDown(-5), 0);
  EXPECT_EQ(KeyDown(100000), 0);
  SetKey(keys, 'F', false);
  EXPECT_EQ(KeyDown('F'), 0);
  UseKeyTable(nullptr);
  SetKeySource(nullptr);
  EXPECT_EQ(KeyDown(KEY_ENTER), 0);  // no table and no keyboard: every key is up
}

}  // namespace
