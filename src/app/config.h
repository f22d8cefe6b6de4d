// The player's settings file "config.eff" in the working folder.
//
// Interface: `ReadConfig()` loads the display keys into `DisplaySettings` and the difficulty and
// both volumes into `MenuState` (a missing key reads as 0; the difficulty is "med" -> 1,
// "hard" -> 2, any other text -> 0, compared exactly). `WriteConfig()` stores the current
// settings back: keys the game does not know keep their values and places, the difficulty is
// written "easy", "med" or "hard", the volumes rounded with halves to even, and the file is
// replaced whole (temporary file, then rename) so it is never left half written. Should a
// damaged file keep the settings from reading back as written, they are written ahead of its
// old lines instead; the settings are never lost to what the file held.
#pragma once

void ReadConfig();
void WriteConfig();
