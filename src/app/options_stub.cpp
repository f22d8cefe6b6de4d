// Stand-ins for the options and resolution screens until their work lands; that work replaces
// this whole file. They draw nothing but never trap the player: Esc (or confirming the options
// screen's last row, "Return to Title Menu") leads back.
#include "app/options.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/menu_state.h"
#include "engine/input.h"

void OptionsInput() {
  const bool confirm = KeyDown(GLFW_KEY_ENTER) || KeyDown(GLFW_KEY_SPACE);
  if (KeyDown(GLFW_KEY_ESCAPE) || (confirm && MenuState.selection[SCREEN_OPTIONS] == 6))
    MenuState.screen = SCREEN_TITLE;
}

void ResolutionInput() {
  if (KeyDown(GLFW_KEY_ESCAPE)) MenuState.screen = SCREEN_OPTIONS;
}

void DrawOptionsScreen() {}

void DrawResolutionScreen() {}
