// SPDX-License-Identifier: GPL-3.0-or-later
// One drawn frame of a hunt: sky, background, actors, power-ups, then overlays, dialog, HUD.
//
// Interface:
//   FrameHooks        what the world cannot draw by itself, supplied by the application:
//                     `sky` (the sky backdrop, inside a 2D view, only in levels with a sky),
//                     `overlays` (the pause menu, map-jump loading, lives, game-over and victory
//                     notices, in that order, inside the frame's last 2D view). Either may be
//                     null.
//   DrawWorld(gs, hooks)   steps 2 to 10 of the frame: the 3D part without the frame bracket.
//   DrawScreen(gs, hooks)  step 11: the 2D part (overlays, dialog box, HUD).
//   DrawFrame(gs, hooks)   BeginFrame, DrawWorld, DrawScreen, EndFrame (which swaps buffers).
// Drawing moves nothing: the power-ups' pickup, the characters' rising and the notices' fades
// run in the world's fixed step (world_step.h).
#pragma once


struct GameState;

struct FrameHooks {
  void (*sky)() = nullptr;
  void (*overlays)() = nullptr;
};

void DrawWorld(GameState& gs, const FrameHooks& hooks);
void DrawScreen(GameState& gs, const FrameHooks& hooks);
void DrawFrame(GameState& gs, const FrameHooks& hooks);
