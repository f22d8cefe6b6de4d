// SPDX-License-Identifier: GPL-3.0-or-later
// One textured square of the 2D pixel view, the brick the HUD is built from.
//
// Interface: `DrawAtlasTile(x, y, size, u, v, t)` draws the square from (x, y) to
// (x + size, y + size) out of the texture already bound, texture (u, v) at (x, y) and
// (u + t, v - t) at the opposite corner; it changes neither the colour nor the texturing switch.
// With t = 0.0625 it is one cell of the 16x16 sprite atlas. The shell's `DrawTile` is this
// same square under the name its screens use.
#pragma once

void DrawAtlasTile(float x, float y, float size, float u, float v, float t);
