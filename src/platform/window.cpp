// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one GLFW window handle, the small queries made on it, and the window keys.
#include "platform/window.h"

#include "engine/display.h"
#include "platform/screenshot.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <csignal>

namespace {
GLFWwindow* gWindow = nullptr;
volatile std::sig_atomic_t gQuitRequested = 0;
void (*gModeHook)() = nullptr;
bool gEnterTaken = false;  // the Enter of an Alt+Enter, until it is let go

// The window full screen returns to: its place and size, and the picture it showed.
struct Windowed {
  int x = GLFW_DONT_CARE, y = GLFW_DONT_CARE;
  int width = 0, height = 0;
  int pictureWidth = 0, pictureHeight = 0;
} gWindowed;

// Keys every screen shares come as events, so a press shorter than a frame still counts and a
// held key does not repeat the toggle.
void WindowKey(GLFWwindow*, int key, int, int action, int mods) {
  const bool enter = key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER;
  if (enter && action == GLFW_RELEASE) gEnterTaken = false;
  if (action != GLFW_PRESS) return;
  const bool alt = (mods & GLFW_MOD_ALT) != 0;
  if (enter && alt) gEnterTaken = true;
  if (key == GLFW_KEY_F11 || (enter && alt))
    ToggleFullScreen();
  else if (key == GLFW_KEY_F12)
    AskForScreenshot();
}
}  // namespace

void SetGameWindow(GLFWwindow* window) {
  gWindow = window;
  if (window) glfwSetKeyCallback(window, WindowKey);
}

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

void SetWindowModeHook(void (*hook)()) { gModeHook = hook; }

bool WindowTookKey(int key) {
  return gEnterTaken && (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER);
}

void SetWindowedSize(int width, int height) {
  gWindowed = Windowed{};
  gWindowed.width = gWindowed.pictureWidth = width;
  gWindowed.height = gWindowed.pictureHeight = height;
}

void ToggleFullScreen() {
  if (!gWindow) return;
  DisplaySettingsRecord& d = DisplaySettings;
  if (glfwGetWindowMonitor(gWindow)) {
    int width = gWindowed.width > 0 ? gWindowed.width : d.width;
    int height = gWindowed.height > 0 ? gWindowed.height : d.height;
    int x = gWindowed.x, y = gWindowed.y;
    if (x == GLFW_DONT_CARE || y == GLFW_DONT_CARE) x = y = 64;  // started full screen
    glfwSetWindowMonitor(gWindow, nullptr, x, y, width, height, GLFW_DONT_CARE);
    d.windowMode = GLFW_WINDOW;
    // What the settings keep is the window's picture, not the full screen's (the resize that
    // follows would say the same, a few events later).
    if (gWindowed.pictureWidth > 0 && gWindowed.pictureHeight > 0) {
      d.width = gWindowed.pictureWidth;
      d.height = gWindowed.pictureHeight;
    }
  } else {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode || d.width <= 0 || d.height <= 0) return;
    glfwGetWindowPos(gWindow, &gWindowed.x, &gWindowed.y);
    glfwGetWindowSize(gWindow, &gWindowed.width, &gWindowed.height);
    gWindowed.pictureWidth = d.width;
    gWindowed.pictureHeight = d.height;
    glfwSetWindowMonitor(gWindow, monitor, 0, 0, d.width, d.height, mode->refreshRate);
    d.windowMode = GLFW_FULLSCREEN;
  }
  if (gModeHook) gModeHook();
}
