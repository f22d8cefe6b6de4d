// SPDX-License-Identifier: GPL-3.0-or-later
// The game between start-up and shutdown: shared assets, the title loop, and their release.
//
// Interface: `RunGame()` returns when the player quits or closes the window. With
// GHOULMARCH_FIRST_FRAME_ONLY set in the environment it ends the process (status 0, no
// shutdown) right after the first title frame instead; the start-up benchmark times that.
// `RunReplay()` plays the replay set with SetReplay (hunt_record.h) in the window, straight from
// the shared assets to the hunt (once the sound has opened) and back out, without the title menu.
#pragma once

void RunGame();
void RunReplay();
