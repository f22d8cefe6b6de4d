// SPDX-License-Identifier: GPL-3.0-or-later
// Vexil's health bar at the top of the screen while his fight is on.
//
// Interface (inside Begin2D/End2D; W the window's width, s = W / 640):
//   BossBarShown(gs)   the fight is on and Vexil is alive: `bossFightActive`, not `bossDead`
//                      nor `gameOver`, a boss in `bosses`.
//   BossBarRect(x0, y0, x1, y1)   the bar's frame in pixels: 240s wide, centred, 10s high, 24s
//                      from the top, with "Vexil" above it in the title font.
//   DrawBossBar(gs)    when shown: a dark frame, a red fill as long as `bossHealth` (0..1) of it,
//                      and the name. Leaves texturing off.
#pragma once

struct GameState;

bool BossBarShown(const GameState& gs);
void BossBarRect(float& x0, float& y0, float& x1, float& y1);
void DrawBossBar(const GameState& gs);
