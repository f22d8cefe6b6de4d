// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's files live: its data, the player's settings, and what the player keeps.
//
// Interface: `ResolveGameFolders(folders, place, why)` decides from a `FolderPlace` (working
// folder, GHOULMARCH_DATA, the executable's path, XDG_CONFIG_HOME, XDG_DATA_HOME, HOME, and the
// way from the executable's folder to the installed data):
//   - GHOULMARCH_DATA names the folder that holds data/ (it must, or false with `why`);
//   - else a working folder holding the game's first map (data/maps/untitled.eff) is a source
//     tree: everything stays relative to it, config.eff included, exactly as ever;
//   - else where the build installed it: <executable's folder>/`DATA_FROM_PROGRAM`
//     (../share/ghoulmarch, or ../share/games/ghoulmarch in Debian's layout), when it holds data/;
//   - else the working folder, as ever (a game without its data runs, quietly, without them).
// The last three never fail. Run from anything but a source tree the game counts as installed:
// config.eff is $XDG_CONFIG_HOME/ghoulmarch/config.eff (default ~/.config), and the player's
// files (screenshots) go to $XDG_DATA_HOME/ghoulmarch (default ~/.local/share);
// run from a source tree they go there too, so playing never litters the checkout.
// `FindGameFolders(why)` resolves from the process's own environment, changes the working folder
// to the data root (so every "data/..." path reads as it always has), and on an installed first
// start makes config.eff from the shipped data/config.default.eff; it decides once, and later
// calls answer as the first did. `EnterGameFolders()` is the same for main: it ends the process
// with status 1 and one line on standard error when it fails. `AbsolutePath(path)` anchors a
// path the player gave (a file named on the command line) to the working folder the game was
// started in, so it still names the same file after the move. `ConfigPath()` and
// `PlayerFilesFolder()` answer from what it found ("config.eff" and the XDG folder before it
// runs). `MakePlayerFilesFolder(why)` creates that folder (and its parents) when missing;
// `MakeFolders(path, why)` does the same for any folder (each one made private to the player).
// `PlayerMapFolders()` are the folders of the player's own maps: $XDG_DATA_HOME/ghoulmarch/maps
// (by default ~/.local/share/ghoulmarch/maps) and, run from a source tree, maps/ beside its
// config.eff. `CacheFolder()` is $XDG_CACHE_HOME/ghoulmarch (by default ~/.cache/ghoulmarch),
// for files the game can always make again (maps made from the player's layouts).
// `SavedHuntsFolder()` is where the checkpoint and the records are kept: beside config.eff in a
// source tree (the working folder, ""), the player's files folder when installed;
// `MakeSavedHuntsFolder(why)` creates it when missing.
#pragma once

#include <string>
#include <vector>

// The way from the installed program's folder to the folder holding data/, as the build's
// install layout says (relative, or absolute for a layout with fixed folders).
extern const char DATA_FROM_PROGRAM[];

struct FolderPlace {
  std::string workDir;     // absolute
  const char* dataEnv;     // GHOULMARCH_DATA, or null
  std::string executable;  // absolute path of the running program, "" when unknown
  const char* configHome;  // XDG_CONFIG_HOME, or null
  const char* dataHome;    // XDG_DATA_HOME, or null
  const char* home;        // HOME, or null
  std::string dataFromProgram = DATA_FROM_PROGRAM;
};

struct GameFolders {
  std::string dataRoot;     // the folder that holds data/
  bool installed = false;   // false: the working folder is a source tree (or holds nothing)
  std::string configPath;   // where config.eff is read and written
  std::string playerFiles;  // screenshots (a recorded hunt goes where --record says)
};

bool ResolveGameFolders(GameFolders& folders, const FolderPlace& place, std::string& why);
bool FindGameFolders(std::string& why);
void EnterGameFolders();
std::string AbsolutePath(const std::string& path);
const std::string& ConfigPath();
const std::string& PlayerFilesFolder();
bool MakePlayerFilesFolder(std::string& why);
bool MakeFolders(const std::string& path, std::string& why);
std::vector<std::string> PlayerMapFolders();
std::string CacheFolder();
std::string SavedHuntsFolder();
bool MakeSavedHuntsFolder(std::string& why);
