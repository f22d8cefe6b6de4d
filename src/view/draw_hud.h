// SPDX-License-Identifier: GPL-3.0-or-later
// The HUD along the bottom of the screen: panel, bars, lives, labels and ammunition.
//
// Interface (inside Begin2D/End2D; W, H the window's size, u = W' * 13.5 / 640 with W' the
// width of a 4:3 picture that fits (W itself at 4:3 or narrower), q = 0.2 u):
//   HudUnit()          u for the current window. In a wider window the layout is centred and
//                      the panel and its fringe run on to the sides, so the HUD covers the same
//                      band of the world at any shape.
//   HudPanelTop()      the y of the panel's top edge, H - 4u - 4q.
//   BarTiles(value)    body tiles of a bar: round(17 * value), halves to even, kept in 0..17.
//   DrawHud(gs)        the panel with its faded decoration (the first 32 of `hudSpots`), the
//                      fringe on its top edge, the ornaments, one head per life, the frames of
//                      the "Health" and "Infection" bars, the bars (each drawn three times for
//                      their glow; the infection bar throbs with `infectionPulse`), the labels
//                      in `titleFont` and the grenade and shell counts in `textFont`.
// Leaves texturing off.
#pragma once

struct GameState;

float HudUnit();
float HudPanelTop();
int BarTiles(float value);
void DrawHud(const GameState& gs);
