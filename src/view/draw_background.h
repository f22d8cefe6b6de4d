// SPDX-License-Identifier: GPL-3.0-or-later
// The level's background model, drawn once into a display list per level.
//
// Interface:
//   DrawBackgroundMesh(gs)   every material's triangles of the level's background model, each
//                            corner with its normal and the material's colour; textured
//                            materials take their picture from the sprite atlas
//                            (`spriteTexture`, whatever the material names) with the face's
//                            texture coordinates. In a level whose pit is deadly the textured
//                            corners fade out below y = 0 and towards the back (PitFade).
//                            Leaves texturing off. Draws nothing without a mesh.
//   PitFade(x, y, z)         the alpha of a textured corner over a deadly pit: (1 + y) below 0,
//                            times (1 + z / 6), each clamped to [0, 1].
//   CompileBackground(gs)    deletes the level's old display list, if any, and records
//                            DrawBackgroundMesh into a new one in the view's `backgroundList`.
#pragma once

struct GameState;

void DrawBackgroundMesh(const GameState& gs);
float PitFade(float x, float y, float z);
void CompileBackground(const GameState& gs);
