// SPDX-License-Identifier: GPL-3.0-or-later
// Building, sorting and freeing the line map from a mesh's triangle edges.
#include "world/line_map.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/mesh.h"
#include "world/game_state.h"

namespace {

bool Near(float a, float b) { return std::fabs(a - b) < LINE_MAP_TOLERANCE; }
bool NearPoint(const Vec2& p, float x, float y) { return Near(p.x, x) && Near(p.y, y); }

bool IsDuplicate(const LineSegment& s, const Vec2& a, const Vec2& b) {
  if (NearPoint(a, s.x0, s.y0)) return NearPoint(b, s.x1, s.y1);
  return NearPoint(b, s.x0, s.y0) && NearPoint(a, s.x1, s.y1);
}

// Makes room for one more segment: the array starts at 2 and, whenever the count reaches the
// capacity, grows to twice the count. Returns the new slot, or null when it cannot grow.
LineSegment* AppendSlot(GameState& gs) {
  if (gs.segmentCount >= (INT32_MAX / 2) - 1) return nullptr;
  if (gs.segments == nullptr) {
    gs.segments = static_cast<LineSegment*>(std::calloc(2, sizeof(LineSegment)));
    if (gs.segments == nullptr) return nullptr;
    gs.segmentCapacity = 2;
    gs.segmentCount = 0;
  }
  std::int32_t index = gs.segmentCount;
  if (index + 1 >= gs.segmentCapacity) {
    std::int32_t capacity = (index + 1) * 2;
    void* grown = std::realloc(gs.segments, sizeof(LineSegment) * static_cast<size_t>(capacity));
    if (grown == nullptr) return nullptr;
    gs.segments = static_cast<LineSegment*>(grown);
    for (std::int32_t i = index; i < capacity; ++i) gs.segments[i] = LineSegment();
    gs.segmentCapacity = capacity;
  }
  gs.segmentCount = index + 1;
  return &gs.segments[index];
}

}  // namespace

void AddSegment(GameState& gs, Vec2 a, Vec2 b) {
  if (Near(a.x, b.x) && Near(a.y, b.y)) return;  // a point is no segment
  for (std::int32_t i = 0; i < gs.segmentCount; ++i) {
    if (IsDuplicate(gs.segments[i], a, b)) return;
  }
  LineSegment* slot = AppendSlot(gs);
  if (slot == nullptr) return;
  // Snap nearly vertical and nearly horizontal edges to exact ones, so they collide.
  if (Near(a.x, b.x)) b.x = a.x;
  if (Near(a.y, b.y)) b.y = a.y;
  if (b.x < a.x) std::swap(a, b);
  if (b.y < a.y) std::swap(a, b);
  slot->x0 = a.x;
  slot->y0 = a.y;
  slot->x1 = b.x;
  slot->y1 = b.y;
  slot->mark = 0;
  ++gs.segmentsVersion;
}

void BuildLineMapFromMesh(GameState& gs, const Mesh& mesh) {
  size_t faces = mesh.faces.size();
  if (mesh.faceCount >= 0 && static_cast<size_t>(mesh.faceCount) < faces)
    faces = static_cast<size_t>(mesh.faceCount);
  if (faces > static_cast<size_t>(LINE_MAP_MAX_FACES)) {
    std::fprintf(stderr, "line map: %zu triangles, only the first %d are used\n", faces,
                 static_cast<int>(LINE_MAP_MAX_FACES));
    faces = static_cast<size_t>(LINE_MAP_MAX_FACES);
  }
  const size_t vertexCount = mesh.vertices.size();
  auto valid = [vertexCount](std::int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < vertexCount;
  };
  for (size_t f = 0; f < faces; ++f) {
    const std::int32_t* corner = mesh.faces[f].vertex;
    // An edge with a corner outside the vertex array (a broken or hostile file) is skipped;
    // the face's other edges still count.
    for (int e = 0; e < 3; ++e) {
      const std::int32_t i = corner[e], j = corner[(e + 1) % 3];
      if (!valid(i) || !valid(j)) continue;
      const Vec3& p = mesh.vertices[static_cast<size_t>(i)];
      const Vec3& q = mesh.vertices[static_cast<size_t>(j)];
      AddSegment(gs, Vec2(p.x, p.y), Vec2(q.x, q.y));
    }
  }
  SortLineMap(gs);
}

void BuildLineMap(GameState& gs, std::int32_t meshSlot) {
  const Mesh* mesh = GetMesh(meshSlot);
  if (mesh == nullptr) {
    SortLineMap(gs);
    return;
  }
  BuildLineMapFromMesh(gs, *mesh);
}

void SortLineMap(GameState& gs) {
  ++gs.segmentsVersion;
  LineSegment* s = gs.segments;
  for (std::int32_t i = 0; i < gs.segmentCount; ++i) {
    if (!IsHorizontal(s[i])) continue;
    for (std::int32_t j = i + 1; j < gs.segmentCount; ++j) {
      if (IsHorizontal(s[j]) && s[j].y0 < s[i].y0) std::swap(s[i], s[j]);
    }
  }
}

void FreeLineMap(GameState& gs) {
  std::free(gs.segments);
  gs.segments = nullptr;
  gs.segmentCount = 0;
  gs.segmentCapacity = 0;
  ++gs.segmentsVersion;
}
