// SPDX-License-Identifier: GPL-3.0-or-later
// The player's maps as the game meets them: listed from the map folders by their titles, and
// made ready for a hunt (a layout made into its map first).
//
// Interface:
//   PlayerMap                 one map of the list: its file and its title.
//   ListPlayerMaps(folders)   every layout (NAME.txt) and map (NAME.eff) lying directly in the
//                             folders, one entry per name and folder (the layout when both are
//                             there: it is what the player edits), sorted by title; at most
//                             PLAYER_MAPS_MAX. The title is the layout's `title` line or the
//                             map's "title" key, else the name.
//   IsLayoutFile(path)        a layout, by its name: any file but NAME.eff.
//   PrepareMap(path, loadPath, why)  the map file a hunt on `path` loads. A map file is loaded
//                             as it is, once every map its map jumps lead to (one after the
//                             other) is there. A layout is made into its map in the cache folder
//                             (game_paths.h), together with every layout of its folder its map
//                             jumps lead to, each as the map maker makes it (without the route
//                             check); a jump to a map file of the folder names that file. False
//                             with one line in `why` when the map cannot be played ("FILE:LINE:
//                             COLUMN: text" for a mistake of a layout). Files already made as they
//                             would be made again are left as they are.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

constexpr size_t PLAYER_MAPS_MAX = 100;

struct PlayerMap {
  std::string path;
  std::string title;
};

std::vector<PlayerMap> ListPlayerMaps(const std::vector<std::string>& folders);
bool IsLayoutFile(const std::string& path);
bool PrepareMap(const std::string& path, std::string& loadPath, std::string& why);
