// Key state for the whole game, answered by GLFW or by a test's scripted table.
#include "engine/input.h"

#include "engine/window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace {
const KeyTable* gTable = nullptr;

bool InTable(int key) { return key >= 0 && key < KEY_TABLE_SIZE; }
}  // namespace

void SetKey(KeyTable& table, int key, bool down) {
  if (InTable(key)) table.down[key] = down ? 1 : 0;
}

void UseKeyTable(const KeyTable* table) { gTable = table; }

const KeyTable* KeyTableInUse() { return gTable; }

int KeyDown(int key) {
  if (gTable) return InTable(key) && gTable->down[key] ? 1 : 0;
  GLFWwindow* window = GameWindow();
  // glfwGetKey reports an error for codes outside its range, so they are answered here.
  if (!window || key < GLFW_KEY_SPACE || key > GLFW_KEY_LAST) return 0;
  return glfwGetKey(window, key) == GLFW_PRESS ? 1 : 0;
}
