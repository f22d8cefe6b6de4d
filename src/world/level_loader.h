// SPDX-License-Identifier: GPL-3.0-or-later
// The level loader: one map file becomes the world.
//
// Interface:
//   LoadLevel(gs, fileName)   reads the map document and fills the line map, the background
//                             model's name, the sky and pit switches, the player's start, the
//                             camera limits, the characters, the boss, the spawn point near
//                             the map's end ("respawn:position", optional), the zombies of every
//                             zone, the dialog, the map jump and the power-ups, in that order
//                             (which fixes the order of the lists and of the random draws).
//                             A map whose "lineMap" is "" (or a file that cannot be read)
//                             changes nothing. Returns 1, or 0 when the map or one of its two
//                             models did not load, after one line on standard error naming the
//                             file and the reason; a map with a group left open or without its
//                             "player" or "camera" group loads as it is, with one line saying so.
//                             Both models stay in the mesh table (engine/mesh.h) under their
//                             names. Zombies wake from the world's present time; every random
//                             draw comes from the world's own source. The loader only appends:
//                             callers start from a fresh world or run FreeLevel first.
//   MapFilePath(mapFile, name)  a file a map names ("lineMap", "background", "mapJump:filename")
//                             as the game opens it: a bare file name (no "/") is in the map's
//                             own folder, so a folder of maps can lie anywhere; a name with a
//                             folder is taken as it is ("data/maps/..." from the game's folder).
//                             The loader opens both models and keeps the map jump this way.
//   ReadXY(doc, key)          a "x,y" value: the text split at "," and each part read as a
//                             number; a missing part reads 0.
//   CharacterKind(name, previous)   9 for "SI_HOTCHICK", 11 for "SI_TRV", else `previous`.
//
// Sanity limits: a map cannot make the game hang or run out of memory through its counts.
// A count past its limit is refused (nothing is made for it) with one line on standard error;
// negative counts make nothing.
//   LEVEL_MAX_ZONES              zombie zones in a map
//   LEVEL_MAX_ZONE_ZOMBIES       zombies in one zone
//   LEVEL_MAX_ZOMBIES            zombies made by all zones together (a zone that would go past
//                                it is refused whole)
//   LEVEL_MAX_CHARACTERS         non-player characters
// Dialog lines and each kind of power-up are counted in 8 bits (the low byte of the value, read
// as signed), so they never exceed 127.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/vec.h"

struct GameState;
struct eff_class;

constexpr std::int32_t LEVEL_MAX_ZONES = 1000;
constexpr std::int32_t LEVEL_MAX_ZONE_ZOMBIES = 1000;
constexpr std::int32_t LEVEL_MAX_ZOMBIES = 4000;
constexpr std::int32_t LEVEL_MAX_CHARACTERS = 1000;

int LoadLevel(GameState& gs, const std::string& fileName);
std::string MapFilePath(const std::string& mapFile, const std::string& name);
Vec2 ReadXY(eff_class& doc, const std::string& key);
std::uint8_t CharacterKind(const std::string& spriteName, std::uint8_t previous);
