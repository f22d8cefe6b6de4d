// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one GLFW window, reachable from every module that swaps, polls or reads keys, and
// the window keys every screen shares.
//
// Interface: `SetGameWindow` (the shell, after opening or before closing the window; it also
// starts watching the window keys), `GameWindow` (null when none is open), `WindowOpened` (the
// old "window still open" query: -1 while open and not asked to close, 0 otherwise),
// `SetWindowTitle`. `RequestQuit()` (safe in a signal handler) makes the window read as closed
// from then on, so Ctrl+C and SIGTERM end the game the way closing its window does;
// `QuitRequested()` tells whether it was called.
// Window keys, on every screen: Alt+Enter and F11 `ToggleFullScreen`, F12 `AskForScreenshot`.
// `WindowTookKey(key)` is true for the Enter of an Alt+Enter until it is let go (whichever key
// goes up first), so that no menu takes it for a confirm.
// `ToggleFullScreen()` puts the window on the primary monitor at the picture's size (the display
// gives the nearest mode it has) or back to the window it was, sets `DisplaySettings.windowMode`
// and the picture size it returns to, then calls the hook set with `SetWindowModeHook` (the shell
// saves the setting there). `SetWindowedSize(w, h)` is the window to return to when the game
// started full screen.
#pragma once

struct GLFWwindow;

void SetGameWindow(GLFWwindow* window);
GLFWwindow* GameWindow();
int WindowOpened();
void RequestQuit();
int QuitRequested();
void SetWindowTitle(const char* title);
void ToggleFullScreen();
void SetWindowModeHook(void (*hook)());
bool WindowTookKey(int key);
void SetWindowedSize(int width, int height);
