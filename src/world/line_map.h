// SPDX-License-Identifier: GPL-3.0-or-later
// The line map: the level's solid geometry as a flat array of line segments.
//
// Interface (all on the GameState fields `segments`, `segmentCount`, `segmentCapacity`):
//   AddSegment(gs, a, b)    stores the edge a-b unless it is a point or already stored (within
//                           LINE_MAP_TOLERANCE); snaps nearly level edges, orders the end points.
//   BuildLineMap(gs, slot)  turns the triangle edges of the mesh in table slot `slot`
//                           (engine/mesh.h) into segments, then sorts them.
//   BuildLineMapFromMesh(gs, mesh)   the same from a given mesh record.
//   SortLineMap(gs)         puts the horizontal segments in ascending height among the
//                           positions they occupy; other segments stay where they are.
//   FreeLineMap(gs)         frees the array; count and capacity become 0.
// Only exactly horizontal (y0 == y1) and exactly vertical (x0 == x1) segments stop actors;
// sloped ones are kept but ignored by the physics step.
#pragma once

#include <cstdint>

#include "engine/math/vec.h"

struct GameState;
struct Mesh;

// Merge and snap tolerance in level units.
constexpr float LINE_MAP_TOLERANCE = 0.001f;
// A line-map mesh with more triangles than this is cut there (with a warning): the merge test
// is quadratic, and no level needs a collision mesh anywhere near this size.
constexpr std::int32_t LINE_MAP_MAX_FACES = 8192;

struct LineSegment {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  std::uint8_t mark = 0;  // always 0
};

void AddSegment(GameState& gs, Vec2 a, Vec2 b);
void BuildLineMap(GameState& gs, std::int32_t meshSlot);
void BuildLineMapFromMesh(GameState& gs, const Mesh& mesh);
void SortLineMap(GameState& gs);
void FreeLineMap(GameState& gs);

inline bool IsHorizontal(const LineSegment& s) { return s.y0 == s.y1; }
inline bool IsVertical(const LineSegment& s) { return s.x0 == s.x1; }
