// The options and resolution screens of the title menu.
//
// Interface: `OptionsInput()` and `ResolutionInput()` are the key handlers of screens 1 and 3,
// called by `MenuInput` while a confirm, back, left or right key is held;
// `DrawOptionsScreen()` and `DrawResolutionScreen()` each draw only while their screen is
// current, inside the menu's `Begin2D`/`End2D`.
#pragma once

void OptionsInput();
void ResolutionInput();
void DrawOptionsScreen();
void DrawResolutionScreen();
