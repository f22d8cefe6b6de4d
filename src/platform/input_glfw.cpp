// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keyboard and the first connected gamepad, read through GLFW for engine/input.h.
#include "platform/input_glfw.h"

#include "engine/input.h"
#include "platform/window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace {

int WindowKeyDown(int key) {
  GLFWwindow* window = GameWindow();
  // glfwGetKey reports an error for codes outside its range, so they are answered here.
  if (!window || key < GLFW_KEY_SPACE || key > GLFW_KEY_LAST) return 0;
  // Alt+Enter belongs to the window (full screen); no menu may take it for a confirm.
  if (WindowTookKey(key)) return 0;
  return glfwGetKey(window, key) == GLFW_PRESS ? 1 : 0;
}

// The first joystick GLFW knows a gamepad mapping for; pads come and go while the game runs.
bool ReadGamepad(PadState& pad) {
  for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
    GLFWgamepadstate state;
    if (!glfwJoystickIsGamepad(jid) || !glfwGetGamepadState(jid, &state)) continue;
    pad.connected = true;
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) pad.buttons[b] = state.buttons[b] == GLFW_PRESS;
    pad.stickX = state.axes[GLFW_GAMEPAD_AXIS_LEFT_X];
    pad.stickY = state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y];
    return true;
  }
  return false;
}

}  // namespace

void UseWindowInput() {
  SetKeySource(WindowKeyDown);
  SetPadSource(ReadGamepad);
}
