// SPDX-License-Identifier: GPL-3.0-or-later
// The map jump's door shows the hunter that he stands where a jump takes him through.
//
// Interface:
//   DoorGlowAlpha(gs)  how strongly the door glows: bright (0.45 to 0.95, throbbing) while
//                      MapJumpInReach(gs) (world/step_rules.h); faint (about 0.15 to 0.45, growing
//                      as he comes nearer) while the hunter is within DOOR_NOTICE_DISTANCE of it
//                      in x and DOOR_NOTICE_HEIGHT in y, so he sees the door is the way on before
//                      he stands at the one spot that takes him through; 0 otherwise.
//   DrawDoorGlow(gs)   that glow over the door, cut from the sprite atlas's soft puff (s 0.25,
//                      t 0.75, 0.25 wide) and added to what lies behind it. Needs the atlas bound
//                      and texturing on, as the world's sprites do; draws nothing at alpha 0.
#pragma once

struct GameState;

constexpr float DOOR_NOTICE_DISTANCE = 1.0f;
constexpr float DOOR_NOTICE_HEIGHT = 0.3f;

float DoorGlowAlpha(const GameState& gs);
void DrawDoorGlow(const GameState& gs);
