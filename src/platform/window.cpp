// The game's one GLFW window handle and the small queries made on it.
#include "platform/window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <csignal>

namespace {
GLFWwindow* gWindow = nullptr;
volatile std::sig_atomic_t gQuitRequested = 0;
}

void SetGameWindow(GLFWwindow* window) { gWindow = window; }

GLFWwindow* GameWindow() { return gWindow; }

void RequestQuit() { gQuitRequested = 1; }

int QuitRequested() { return gQuitRequested ? 1 : 0; }

int WindowOpened() {
  if (gQuitRequested) return 0;
  if (!gWindow) return 0;
  return glfwWindowShouldClose(gWindow) ? 0 : -1;
}

void SetWindowTitle(const char* title) {
  if (gWindow) glfwSetWindowTitle(gWindow, title ? title : "");
}
