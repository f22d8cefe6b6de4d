// The key seam: a scripted table answers every key read, and codes outside it read as up.
#include "engine/input.h"

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace {

TEST(InputTest, ScriptedTableAnswersAndStrayCodesReadUp) {
  KeyTable keys;
  SetKey(keys, GLFW_KEY_ENTER, true);
  SetKey(keys, 'F', true);
  SetKey(keys, -5, true);       // ignored
  SetKey(keys, 100000, true);   // ignored
  UseKeyTable(&keys);
  EXPECT_EQ(KeyDown(GLFW_KEY_ENTER), 1);
  EXPECT_EQ(KeyDown('F'), 1);
  EXPECT_EQ(KeyDown(GLFW_KEY_ESCAPE), 0);
  EXPECT_EQ(KeyDown(-5), 0);
  EXPECT_EQ(KeyDown(100000), 0);
  SetKey(keys, 'F', false);
  EXPECT_EQ(KeyDown('F'), 0);
  UseKeyTable(nullptr);
  EXPECT_EQ(KeyDown(GLFW_KEY_ENTER), 0);  // no table and no window: every key is up
}

}  // namespace
