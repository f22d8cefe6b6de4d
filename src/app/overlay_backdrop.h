// SPDX-License-Identifier: GPL-3.0-or-later
// The sky behind a hunt's world and the textured square the overlays and the HUD are made of.
//
// Interface (inside `Begin2D`/`End2D`; W, H the window's size): `DrawSky()` draws
// `TheView().skyTexture` in white from (0, 0) to (W, 0.75 W), the picture upright.
// `DrawTile(x, y, size, u, v, t)` draws one square with its top-left corner at (x, y) from the
// texture already bound, texture (u, v) at that corner and (u + t, v - t) at the opposite one;
// it changes neither the colour nor the texturing switch. With t = 0.0625 it is one cell of the
// 16x16 sprite atlas, (0.125, 1.0) being the third cell of the top row.
#pragma once

void DrawSky();
void DrawTile(float x, float y, float size, float u, float v, float t);
