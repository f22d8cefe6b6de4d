// SPDX-License-Identifier: GPL-3.0-or-later
// The "Player Maps" screen of the title menu and the map a hunt starts on.
//
// Interface:
//   SetHuntMap(path, fromList)  the next hunts start on `path` ("" for the game's first map);
//                         `fromList` when the Player Maps screen chose it, so that the menu
//                         comes back to the list afterwards. HuntMap() and HuntMapFromList()
//                         read it back.
//   HuntMapFailed()       a hunt on a map chosen from the list did not load: the list shows it.
//   OpenPlayerMaps()      reads the map folders (game_paths.h) into the list and shows the
//                         screen; the cursor stays on the map it was on when that is still there.
//   PlayerMapRows()       the rows the cursor walks over: the maps, then the way back.
//   PlayerMapsInput()     the screen's confirm and back keys: confirm on a map makes it ready
//                         (maps/player_maps.h's PrepareMap) and starts the hunt through the
//                         loading screen, or says in one line (on standard error and under the
//                         list) why it cannot be played; back, or confirm on the last row, goes
//                         to the title.
//   DrawPlayerMapsScreen()  the heading, up to eight titles around the cursor with the markers
//                         of the menu, the way back, and a note: why the last map failed, or
//                         where to put maps when there are none.
#pragma once

#include <string>

void SetHuntMap(const std::string& path, bool fromList);
const std::string& HuntMap();
bool HuntMapFromList();
void HuntMapFailed();
void OpenPlayerMaps();
int PlayerMapRows();
void PlayerMapsInput();
void DrawPlayerMapsScreen();
