// SPDX-License-Identifier: GPL-3.0-or-later
// The map jump's door shows the hunter that he stands where a jump takes him through.
//
// Interface:
//   DrawDoorGlow(gs)   while MapJumpInReach(gs) (world/step_rules.h): a warm, slowly throbbing glow
//                      over the door, cut from the sprite atlas's soft puff (s 0.25, t 0.75,
//                      0.25 wide) and added to what lies behind it. Needs the atlas bound and
//                      texturing on, as the world's sprites do; draws nothing otherwise.
#pragma once

struct GameState;

void DrawDoorGlow(const GameState& gs);
