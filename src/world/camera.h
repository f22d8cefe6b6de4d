// SPDX-License-Identifier: GPL-3.0-or-later
// The camera that follows the player through a level.
//
// Interface: `UpdateCamera(gs)` runs once per step, after the status step. It closes dt / 0.35
// of the camera's distance to the player (dt the step's length, WORLD_STEP), then clamps x to
// [limitLeft, limitRight] and y to [limitBottom, limitTop], the upper limit applied last, so
// when a pair of limits crosses the camera sits on limitRight or limitTop.
// `SetCameraOnPlayer(gs)` puts the camera on the player at once (start of a hunt, map jump).
#pragma once

struct GameState;

void UpdateCamera(GameState& gs);
void SetCameraOnPlayer(GameState& gs);
