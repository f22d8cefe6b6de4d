// SPDX-License-Identifier: GPL-3.0-or-later
// The title loop: the program's outer loop over the menu screens, from which hunts start.
//
// Interface: `TitleLoop()` runs `TitleFrame()` until `MenuState.quit` is 1. One frame is
// `NextFrame`, `MenuInput`, `UpdateMenuTimers`, `TitleMusic` and `DrawMenu`; the loop paces
// each frame to the display (engine/frame_pace.h). Menus read actions (engine/actions.h).
// `MenuInput` checks the window, moves the screen's cursor with up and down (0.2 s apart, with
// wrap), hands confirm/back/left/right to the screen's handler (`TitleInput`, `OptionsInput`,
// `ControlsInput`, `ResolutionInput`, `PlayerMapsInput`; 0.3 s before the next key after confirm
// or back) and, once the fifth loading frame has been drawn, runs the hunt (on the map the Player
// Maps screen chose, and back to that screen after it); keys held as the hunt ends do nothing on
// the menu until let go. The title's items are "Begin Hunting", "Player Maps", "Controls",
// "Options" and "Run Home to Mommy". The controls screen's rows are the hunter's actions, "Restore Defaults"
// and the way back: confirm on an action waits for the next key pressed (`ControlsCapture`; esc
// cancels) and binds it, swapping with an action that had it, and saves it in config.eff.
// `CheckMenuWindow` quits when the window
// was closed. `TitleMusic` switches sound on, sets both volumes and starts the title music once,
// from the first frame after the sound has opened (assets.h); a hunt waits for the sound.
// `SetHuntEntry(fn)` replaces the hunt that "Begin Hunting" runs (`PlayLevel`; nullptr brings it
// back), so a test can count hunts without playing one.
// Drawing (title_draw.cpp, all inside `DrawMenu`'s 2D view): `DrawTitleScreen`,
// `DrawLoadingScreen`, `DrawControlsScreen`, and `DrawMenuTile(x, y, size, u, v)`, one cell of
// the 16x16 sprite atlas with its top-left corner at (x, y).
#pragma once

void TitleLoop();
void TitleFrame();
void MenuInput();
void CheckMenuWindow();
void UpdateMenuTimers();
void TitleMusic();
void TitleInput();
void ControlsInput();
void ControlsCapture();

using HuntEntryFn = void (*)();
void SetHuntEntry(HuntEntryFn fn);

void DrawMenu();
void DrawTitleScreen();
void DrawLoadingScreen();
void DrawControlsScreen();
void DrawMenuTile(float x, float y, float size, float u, float v);
