// SPDX-License-Identifier: GPL-3.0-or-later
// The game between start-up and shutdown: shared assets, the title loop, and their release.
//
// Interface: `RunGame()` returns when the player quits or closes the window. With
// GHOULMARCH_FIRST_FRAME_ONLY set in the environment it ends the process (status 0, no
// shutdown) right after the first title frame instead; the start-up benchmark times that.
// `RunOneHunt()` plays one hunt in the window, straight from the shared assets to the hunt (once
// the sound has opened) and back out, without the title menu: the replay set with SetReplay
// (hunt_record.h), or a hunt on the map set with SetHuntMap (player_maps.h).
#pragma once

void RunGame();
void RunOneHunt();
