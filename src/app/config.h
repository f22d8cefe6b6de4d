// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings file "config.eff": in the working folder from a source tree, under
// $XDG_CONFIG_HOME/ghoulmarch when installed (engine/game_paths.h, `ConfigPath`).
//
// Interface: `ReadConfig()` loads the display keys into `DisplaySettings` and the difficulty and
// both volumes into `MenuState` (a missing key reads as 0; the difficulty is "med" -> 1,
// "hard" -> 2, any other text -> 0, compared exactly). `WriteConfig()` stores the current
// settings back: keys the game does not know keep their values and places, the difficulty is
// written "easy", "med" or "hard", the volumes rounded with halves to even, and the file is
// replaced whole (temporary file, then rename) so it is never left half written. Should a
// damaged file keep the settings from reading back as written, they are written ahead of its
// old lines instead; the settings are never lost to what the file held.
// The hunter's controls live in a group of their own, "controls", one line per action
// (`jump = "UP"`, `grenade = "LCTRL,RCTRL"`): a file without it means the game's own keys, an
// unknown key name is one line on standard error and that action's default; the group is
// written once a binding differs from the defaults, or where the file has it already.
// `ReadDisplayKeys(doc)` is the display part of `ReadConfig` on a file already loaded: res_bits,
// res_x, res_y, fullscreen ("NO" or "YES", any case) and frame_cap of "config_vars" into
// `DisplaySettings`; the window's start-up reads them through it too. `FrameCapFrom(n)` is a
// frame cap as the game takes it: 0 (the display's rate, also for a missing key or a negative
// number) up to FRAME_CAP_MAX frames a second. `ReadConfig` keeps the open window's size
// when the file gives a side of 0 or less.
// A file the player cannot or may not write (no write bit, or a read-only folder) is never
// replaced: the settings stay for this run and one line on standard error says they are not
// saved; a save that fails (a full disk, a size limit) keeps the old file and says so once.
// `ConfigTrouble(path)` says why a settings file gives no settings (missing, unreadable, a
// folder, no "config_vars" group) and how to start over, or "" when it has the group.
#pragma once

#include <cstdint>
#include <string>

struct eff_class;

constexpr int32_t FRAME_CAP_MAX = 1000;

int32_t FrameCapFrom(int32_t value);

void ReadDisplayKeys(eff_class& doc);
std::string ConfigTrouble(const std::string& path);
void ReadConfig();
void WriteConfig();
