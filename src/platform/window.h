// The game's one GLFW window, reachable from every module that swaps, polls or reads keys.
//
// Interface: `SetGameWindow` (the shell, after opening or before closing the window),
// `GameWindow` (null when none is open), `WindowOpened` (the old "window still open" query:
// -1 while open and not asked to close, 0 otherwise), `SetWindowTitle`. `RequestQuit()` (safe in
// a signal handler) makes the window read as closed from then on, so Ctrl+C and SIGTERM end the
// game the way closing its window does; `QuitRequested()` tells whether it was called.
#pragma once

struct GLFWwindow;

void SetGameWindow(GLFWwindow* window);
GLFWwindow* GameWindow();
int WindowOpened();
void RequestQuit();
int QuitRequested();
void SetWindowTitle(const char* title);
