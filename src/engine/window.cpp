// The game's one GLFW window handle and the small queries made on it.
#include "engine/window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace {
GLFWwindow* gWindow = nullptr;
}

void SetGameWindow(GLFWwindow* window) { gWindow = window; }

GLFWwindow* GameWindow() { return gWindow; }

int WindowOpened() {
  if (!gWindow) return 0;
  return glfwWindowShouldClose(gWindow) ? 0 : -1;
}

void SetWindowTitle(const char* title) {
  if (gWindow) glfwSetWindowTitle(gWindow, title ? title : "");
}
