// Stand-ins for the hunt until the level-play work lands; that work replaces this whole file.
// A hunt that returns at once brings the player straight back to the title screen.
#include "app/hunt.h"

void PlayLevel() {}

void DebugNudge(GameClock&) {}
