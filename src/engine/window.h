// The game's one GLFW window, reachable from every module that swaps, polls or reads keys.
//
// Interface: `SetGameWindow` (the shell, after opening or before closing the window),
// `GameWindow` (null when none is open), `WindowOpened` (the old "window still open" query:
// -1 while open and not asked to close, 0 otherwise), `SetWindowTitle`.
#pragma once

struct GLFWwindow;

void SetGameWindow(GLFWwindow* window);
GLFWwindow* GameWindow();
int WindowOpened();
void SetWindowTitle(const char* title);
