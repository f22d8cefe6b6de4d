// SPDX-License-Identifier: GPL-3.0-or-later
// Reopening the game's window after its size, colour depth or full-screen mode changed.
//
// Interface: `DisplayChoice` is the part of `DisplaySettings` that picks a window (size, depth,
// mode); `CurrentDisplayChoice()` reads it and `ApplyDisplayChoice(choice)` puts it back.
// `ReopenDisplay(previous)` closes GLFW, opens the window with the current settings and sets the
// OpenGL start state again, then makes anew what lived in the closed context: the title font,
// the title picture and the sprite atlas, the in-game text font once a hunt has loaded it; the
// names of the sky picture and the background list (remade by every hunt) are forgotten so the
// next hunt does not delete what now owns them. Should the display refuse the new settings for
// longer than a moment (an X server whose last client left turns new ones away briefly), the
// window opens with `previous` again, "config.eff" is written with them, and one line on standard
// error says so; only when that fails too does the game end (status 1, as at start-up). The
// window keeps the title "Loading..." and the title loop goes on where it was.
#pragma once

#include <cstdint>

struct DisplayChoice {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bits = 0;
  std::int32_t windowMode = 0;
};

DisplayChoice CurrentDisplayChoice();
void ApplyDisplayChoice(const DisplayChoice& choice);
void ReopenDisplay(const DisplayChoice& previous);
