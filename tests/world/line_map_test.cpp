// SPDX-License-Identifier: GPL-3.0-or-later
// The line map: merging, snapping, end-point order, growth, sorting and building from a mesh.
#include <string>
#include <vector>

#include "world/line_map.h"
#include "world_fixture.h"

namespace world_test {
namespace {

struct Seg {
  float x0, y0, x1, y1;
};

std::vector<Seg> Segments(const GameState& gs) {
  std::vector<Seg> out;
  for (int i = 0; i < gs.segmentCount; ++i) {
    const LineSegment& s = gs.segments[i];
    EXPECT_EQ(s.mark, 0);
    out.push_back({s.x0, s.y0, s.x1, s.y1});
  }
  return out;
}

void ExpectSegments(const GameState& gs, const std::vector<Seg>& want) {
  std::vector<Seg> got = Segments(gs);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_FLOAT_EQ(got[i].x0, want[i].x0) << "segment " << i;
    EXPECT_FLOAT_EQ(got[i].y0, want[i].y0) << "segment " << i;
    EXPECT_FLOAT_EQ(got[i].x1, want[i].x1) << "segment " << i;
    EXPECT_FLOAT_EQ(got[i].y1, want[i].y1) << "segment " << i;
  }
}

using LineMapTest = WorldTest;

TEST_F(LineMapTest, AddSegmentNormalisesEachEdge) {
  struct Case {
    const char* what;
    Vec2 a, b;
    Seg stored;
  };
  const Case cases[] = {
      {"right to left horizontal", Vec2(1, 1), Vec2(0, 1), {0, 1, 1, 1}},
      {"downward vertical", Vec2(0, 2), Vec2(0, 1), {0, 1, 0, 2}},
      {"nearly horizontal snaps", Vec2(0, 0), Vec2(1, 0.0005), {0, 0, 1, 0}},
      {"nearly vertical snaps", Vec2(2, 0), Vec2(2.0009f, 1), {2, 0, 2, 1}},
      {"sloped ends low first", Vec2(0, 1), Vec2(1, 0), {1, 0, 0, 1}},
      {"sloped already ordered", Vec2(0, 0), Vec2(1, 1), {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreeLineMap(*gs);
    AddSegment(*gs, c.a, c.b);
    ExpectSegments(*gs, {c.stored});
  }
}

TEST_F(LineMapTest, PointsAndDuplicatesAreNotStored) {
  AddSegment(*gs, Vec2(0, 0), Vec2(0.0005, 0.0009));  // a point
  EXPECT_EQ(gs->segmentCount, 0);
  AddSegment(*gs, Vec2(0, 0), Vec2(1, 0));
  AddSegment(*gs, Vec2(0, 0), Vec2(1, 0));            // same way round
  AddSegment(*gs, Vec2(1, 0), Vec2(0, 0));            // reversed
  AddSegment(*gs, Vec2(1.0009f, 0.0009f), Vec2(0.0005f, 0));  // within the tolerance
  ExpectSegments(*gs, {{0, 0, 1, 0}});
  AddSegment(*gs, Vec2(0, 0), Vec2(1.002f, 0));        // beyond it: a new segment
  EXPECT_EQ(gs->segmentCount, 2);
}

TEST_F(LineMapTest, ArrayGrowsToTwiceTheCountWhenFull) {
  const int capacity[] = {2, 4, 4, 8, 8, 8, 8, 16, 16};
  for (int i = 0; i < 9; ++i) {
    AddSegment(*gs, Vec2(0, i), Vec2(1, i));
    EXPECT_EQ(gs->segmentCount, i + 1);
    EXPECT_EQ(gs->segmentCapacity, capacity[i]) << "after " << i + 1 << " segments";
  }
  FreeLineMap(*gs);
  EXPECT_EQ(gs->segments, nullptr);
  EXPECT_EQ(gs->segmentCount, 0);
  EXPECT_EQ(gs->segmentCapacity, 0);
}

TEST_F(LineMapTest, SortOrdersOnlyTheHorizontalSegmentsInTheirOwnPositions) {
  AddSegment(*gs, Vec2(0, 3), Vec2(1, 3));   // horizontal, high
  AddSegment(*gs, Vec2(5, 0), Vec2(5, 9));   // vertical
  AddSegment(*gs, Vec2(0, 1), Vec2(2, 1));   // horizontal, low
  AddSegment(*gs, Vec2(0, 0), Vec2(1, 1));   // sloped
  AddSegment(*gs, Vec2(0, 2), Vec2(3, 2));   // horizontal, middle
  AddSegment(*gs, Vec2(0, -1), Vec2(4, -1)); // horizontal, lowest
  SortLineMap(*gs);
  ExpectSegments(*gs, {{0, -1, 4, -1}, {5, 0, 5, 9}, {0, 1, 2, 1}, {0, 0, 1, 1},
                       {0, 2, 3, 2}, {0, 3, 1, 3}});
}

// A unit square as one quad of the mesh (two triangles sharing the diagonal) standing on a
// longer floor triangle. The file's third coordinate is the level's y.
const char* kSquareObj =
    "v 0 0 0\n"
    "v 1 0 0\n"
    "v 1 0 1\n"
    "v 0 0 1\n"
    "v -2 0 -0.5\n"
    "v 3 0 -0.5\n"
    "v 0 0 -1\n"
    "f 1/1/1 2/1/1 3/1/1 4/1/1\n"
    "f 5/1/1 6/1/1 7/1/1\n";

TEST_F(LineMapTest, BuildLineMapMergesSharedEdgesAndSorts) {
  BuildLineMap(*gs, LoadMesh(WriteFile("square.obj", kSquareObj)));
  // Triangles (1,2,4), (2,3,4), (5,6,7) give the edges 1-2, 2-4, 4-1, 2-3, 3-4, 5-6, 6-7, 7-5
  // (4-2 is the shared diagonal, merged); the horizontal ones are then sorted by height.
  ExpectSegments(*gs, {{-2, -0.5f, 3, -0.5f},  // 5-6, the lowest horizontal, took slot 0
                       {1, 0, 0, 1},            // the diagonal 2-4 (stored, never collides)
                       {0, 0, 0, 1},            // 4-1
                       {1, 0, 1, 1},            // 2-3
                       {0, 0, 1, 0},            // 1-2, moved out of slot 0
                       {0, 1, 1, 1},            // 3-4, moved up last
                       {0, -1, 3, -0.5f},       // 6-7, sloped: low end first
                       {0, -1, -2, -0.5f}});    // 7-5, sloped
}

TEST_F(LineMapTest, CornersOutsideTheVertexArrayAreSkipped) {
  Mesh mesh;
  mesh.vertices = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0)};
  mesh.vertexCount = 3;
  Face good, bad;
  good.vertex[0] = 0, good.vertex[1] = 1, good.vertex[2] = 2;
  bad.vertex[0] = 0, bad.vertex[1] = 7, bad.vertex[2] = -1;
  mesh.faces = {bad, good};
  mesh.faceCount = 5;  // claims more faces than it holds
  BuildLineMapFromMesh(*gs, mesh);
  EXPECT_EQ(gs->segmentCount, 3);
}

TEST_F(LineMapTest, OversizedMeshesAreCutWithAWarning) {
  Mesh mesh;
  mesh.vertices = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(5, 5, 0)};
  mesh.vertexCount = 4;
  Face same, last;
  same.vertex[0] = 0, same.vertex[1] = 1, same.vertex[2] = 2;
  last.vertex[0] = 3, last.vertex[1] = 1, last.vertex[2] = 2;
  mesh.faces.assign(LINE_MAP_MAX_FACES, same);
  mesh.faces.push_back(last);  // one past the limit: never read
  mesh.faceCount = static_cast<std::int32_t>(mesh.faces.size());
  ::testing::internal::CaptureStderr();
  BuildLineMapFromMesh(*gs, mesh);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(gs->segmentCount, 3);
  EXPECT_NE(err.find("8192"), std::string::npos) << err;
}

}  // namespace
}  // namespace world_test
