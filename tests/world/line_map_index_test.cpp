// SPDX-License-Identifier: GPL-3.0-or-later
// The line map's column index: a query gives, ascending and once each, exactly the horizontal
// and vertical segments of the columns its range covers, however many columns a segment spans.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/random.h"
#include "world/line_map.h"
#include "world/line_map_index.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using LineMapIndexTest = WorldTest;

// Finds a bound's column from the index's own origin, width and count: floor((x - minX) /
// columnWidth), held to the first and last column. With minX 0 and width 0.25, x 1.1 is in column
// 4 and x -3 in column 0.
std::int32_t ColumnOf(const LineMapIndex& index, double x) {
  const double c = std::floor((x - index.minX) / index.columnWidth);
  return static_cast<std::int32_t>(std::clamp(c, 0.0, double(index.columns - 1)));
}

TEST_F(LineMapIndexTest, QueriesGiveEveryNearbySegmentOnceInAscendingOrder) {
  struct Case {
    const char* what;
    int segments;
    double width;    // of the level; columns are at least 0.25 wide
    double longest;  // of a segment
  };
  const Case cases[] = {
      {"a level of short edges", 500, 10.0, 1.5},
      {"long floors over many columns", 200, 40.0, 12.0},
      {"a wide level with fine columns", 800, 1000.0, 30.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreeLineMap(*gs);
    SeedRandom(9);
    // Segments start on a 0.05 grid; shape below 0.45 gives a horizontal one, below 0.9 a vertical
    // one and the rest a diagonal, which no query is expected to return.
    for (int i = 0; i < c.segments; ++i) {
      const float x = static_cast<float>(std::floor(Rnd() * c.width * 20) / 20);
      const float y = static_cast<float>(std::floor(Rnd() * 80) / 20);
      const float len = static_cast<float>(0.05 + Rnd() * c.longest);
      const double shape = Rnd();
      if (shape < 0.45) AddSegment(*gs, Vec2(x, y), Vec2(x + len, y));
      else if (shape < 0.9) AddSegment(*gs, Vec2(x, y), Vec2(x, y + len));
      else AddSegment(*gs, Vec2(x, y), Vec2(x + len, y + len * 0.5f));
    }
    SortLineMap(*gs);
    std::vector<std::int32_t> got;
    int answered = 0, spanning = 0;
    for (int q = 0; q < 400; ++q) {
      // Ranges up to 2.0 wide start anywhere from 5% left of the level to 5% past its width, so
      // some reach beyond the outer columns.
      const float lo = static_cast<float>(Rnd() * c.width * 1.1 - c.width * 0.05);
      const float hi = lo + static_cast<float>(Rnd() * 2.0);
      // A query the index does not answer is skipped and not counted.
      if (!IndexedSegments(*gs, lo, hi, got)) continue;
      ++answered;
      const LineMapIndex& index = gs->lineMapIndex;
      const std::int32_t c0 = ColumnOf(index, lo), c1 = ColumnOf(index, hi);
      spanning += c1 > c0;
      std::vector<std::int32_t> want;
      // Walking segment numbers upwards makes the expected list ascending with no repeats; a
      // segment is wanted when its column span overlaps the query's.
      for (std::int32_t i = 0; i < gs->segmentCount; ++i) {
        const LineSegment& s = gs->segments[i];
        if (!IsHorizontal(s) && !IsVertical(s)) continue;
        if (ColumnOf(index, std::min(s.x0, s.x1)) <= c1 &&
            ColumnOf(index, std::max(s.x0, s.x1)) >= c0)
          want.push_back(i);
      }
      ASSERT_EQ(got, want) << "query [" << lo << ", " << hi << "]";
    }
    // More than 200 of the 400 queries must be answered for the comparison to cover enough ground.
    EXPECT_GT(answered, 200);
    EXPECT_GT(spanning, 50) << "queries over several columns";
  }
}

}  // namespace
}  // namespace world_test
