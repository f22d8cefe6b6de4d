// SPDX-License-Identifier: GPL-3.0-or-later
// The power-ups lying in the level, drawn from the sprite atlas.
//
// Interface:
//   PowerUpCell(kind, u, v)   the upper-left corner of a power-up's atlas tile (side 0.0625):
//                             health (0, 1), needle (0.0625, 1), shells (0.125, 1), grenades
//                             (0.5, 0.3125); false for an unknown kind (drawn from (0, 0)).
//   DrawPowerUp(p)            its quad, 0.072 wide, faded by `fade`, slightly behind the actors.
// Pickup and fading are the world step's (PowerUpStep, draw_rules.h).
#pragma once

struct PowerUp;

bool PowerUpCell(int kind, float& u, float& v);
void DrawPowerUp(const PowerUp& p);
