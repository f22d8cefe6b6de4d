// SPDX-License-Identifier: GPL-3.0-or-later
// One drawn frame of a hunt: sky, background, actors, power-ups, then dialog, HUD, boss bar and
// the notices over them.
//
// Interface:
//   FrameHooks        what the world cannot draw by itself, supplied by the application:
//                     `sky` (the sky backdrop, inside a 2D view, only in levels with a sky),
//                     `overlays` (the pause menu, map-jump loading, lives, game-over and victory
//                     notices, in that order, inside the frame's last 2D view). Either may be
//                     null.
//   DrawWorld(gs, hooks)   the 3D part without the frame bracket: the sky, the camera, the
//                          background's display list, then the door's glow, the hunter,
//                          power-ups, zombies, bosses, characters, projectiles and effects.
//   DrawScreen(gs, hooks)  the 2D part: dialog box, HUD, Vexil's health bar, then the overlays
//                          on top of them all.
//   DrawFrame(gs, hooks)   BeginFrame, DrawWorld, DrawScreen, EndFrame (which swaps buffers).
// Drawing moves nothing: the power-ups' pickup, the characters' rising and the notices' fades
// run in the world's fixed step (world_step.h). Fonts, textures and the display list come from
// the view's record (view_state.h).
#pragma once

struct GameState;

struct FrameHooks {
  void (*sky)() = nullptr;
  void (*overlays)(const GameState& gs) = nullptr;
};

void DrawWorld(const GameState& gs, const FrameHooks& hooks);
void DrawScreen(const GameState& gs, const FrameHooks& hooks);
void DrawFrame(const GameState& gs, const FrameHooks& hooks);
