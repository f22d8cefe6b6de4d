// SPDX-License-Identifier: GPL-3.0-or-later
// Immediate-mode drawers for loaded meshes: plain, coloured, faded, per material, subdivided
// and outlined.
//
// Interface: each drawer sends the mesh's triangles in one GL_TRIANGLES batch (one per material
// for `DrawMeshByMaterial`), a normal and then a vertex per corner, with the face's material
// colour where the drawer colours. `DrawMeshByMaterial` takes the texture that textured materials
// are drawn with (the game's sprite atlas), since the engine does not know the game state.
// The game itself draws its level through the world renderer; these serve tools and tests.
#pragma once

#include "engine/mesh.h"

#include <cstdint>

void DrawMesh(const Mesh& mesh);
void DrawMeshColored(const Mesh& mesh);
void DrawMeshAlpha(const Mesh& mesh, float alpha);
void DrawMeshByMaterial(const Mesh& mesh, uint32_t spriteTexture);
void DrawMeshSubdivided(const Mesh& mesh, float brightness);
void DrawMeshOutlined(const Mesh& mesh);
