// The game between start-up and shutdown: shared assets, the title loop, and their release.
//
// Interface: `RunGame()` returns when the player quits or closes the window.
#pragma once

void RunGame();
