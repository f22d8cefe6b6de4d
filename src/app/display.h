// SPDX-License-Identifier: GPL-3.0-or-later
// The game's window: display keys of "config.eff", opening and closing it, the OpenGL start
// state, the resize handlers and the fatal exit.
//
// Interface: `StartUp` finds the game's folders (engine/game_paths.h), then `LoadDisplayConfig`,
// `OpenWindow`, `InitGL`; it ends the process with status 1 and one line on standard error when
// the folders cannot be had. `LoadDisplayConfig` reads res_bits, res_x, res_y and fullscreen of
// "config_vars" into `DisplaySettings` (engine/display.h). `TryOpenWindow(why)` starts GLFW and
// opens the "Loading..." window with those settings; it installs `OnFramebufferResize` (and
// calls it once), makes the full-screen keys save the setting (`WriteConfig`), fills the
// video-mode table and returns true, or closes GLFW, says why in `why` and returns false.
// `OpenWindow` is the same but ends the process with status 1, after one line on standard error,
// when no window opens. `OnFramebufferResize(w, h)` fits the picture, at the proportions the
// window opened with, into the framebuffer (black bars around it) and hands its size to
// `OnResize`; a size of 0 (a minimised window) changes nothing. `InitGL` sets the whole OpenGL
// start state (after every window opening). `CloseWindow` ends GLFW. `FatalExit` prints
// "Exit_Error: " and the message on standard error, closes the window, waits for a key when a
// terminal is attached, and ends the process with status 1.
// `ApplyFrameRate()` (every window opening runs it) paces the drawing: with no cap, vsync and,
// where the display gives none, sleeps to the monitor's refresh rate (60 Hz when unknown); with a
// cap (`SetFrameCapOverride(fps)` for this run, else the frame_cap key), no vsync and that rate.
#pragma once

#include <string>

void StartUp();
void LoadDisplayConfig();
bool TryOpenWindow(std::string& why);
void OpenWindow();
void InitGL();
void OnFramebufferResize(int width, int height);
void OnResize(int width, int height);
void CloseWindow();
void SetFrameCapOverride(int fps);
void ApplyFrameRate();
[[noreturn]] void FatalExit(const std::string& message);
