// SPDX-License-Identifier: GPL-3.0-or-later
// The camera that follows the player through a level, and frames Vexil's fight.
//
// Interface: `UpdateCamera(gs)` runs once per step, after the status step. It closes dt / 0.35
// of the camera's distance to its target (dt the step's length, WORLD_STEP), then clamps x to
// [limitLeft, limitRight] and y to [limitBottom, limitTop], the upper limit applied last, so
// when a pair of limits crosses the camera sits on limitRight or limitTop. The easing makes
// every change of target (the fight starting, a respawn) a glide, never a jump.
// `CameraTarget(gs)` is the point the camera eases to: the player, or while the boss fight is on
// a point that shows the hunter and Vexil together (between them in x, as far as the hunter
// stays CAMERA_FIGHT_MARGIN inside a 4:3 picture; in y high enough for Vexil's head and low
// enough that both stand above the HUD, the hunter's feet first).
// `SetCameraOnPlayer(gs)` puts the camera on the player at once (start of a hunt, map jump).
#pragma once

#include "engine/math/vec.h"

struct GameState;

// The view at the camera's distance: half its width in a 4:3 picture, half its height, and the
// band at its bottom that the HUD's panel covers (level units).
constexpr float CAMERA_HALF_VIEW_X = 0.97f;
constexpr float CAMERA_HALF_VIEW_Y = 0.73f;
constexpr float CAMERA_HUD_COVER = 0.25f;
constexpr float CAMERA_FIGHT_MARGIN = 0.2f;

Vec2 CameraTarget(const GameState& gs);
void UpdateCamera(GameState& gs);
void SetCameraOnPlayer(GameState& gs);
