// The game between start-up and shutdown: shared assets, the title loop, and their release.
//
// Interface: `RunGame()` returns when the player quits or closes the window. `RunReplay()` plays
// the replay set with SetReplay (hunt_record.h) in the window, straight from the shared assets
// to the hunt and back out, without the title menu.
#pragma once

void RunGame();
void RunReplay();
