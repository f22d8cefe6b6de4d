// SPDX-License-Identifier: GPL-3.0-or-later
// Where engine/input.h's keys and pad come from in play: the game window and GLFW's gamepads.
//
// Interface: `UseWindowInput()` makes KeyDown read the game window's keyboard and ReadPad the
// first connected gamepad in GLFW's standard mapping (which knows the common pads). The Enter of
// an Alt+Enter reads as up until it is let go: that is the window's full-screen key.
#pragma once

void UseWindowInput();
