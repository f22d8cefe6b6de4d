// Where engine/input.h's keys and pad come from in play: the game window and GLFW's gamepads.
//
// Interface: `UseWindowInput()` makes KeyDown read the game window's keyboard and ReadPad the
// first connected gamepad in GLFW's standard mapping (which knows the common pads).
#pragma once

void UseWindowInput();
