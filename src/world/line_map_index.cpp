// Building and asking the line map's column index.
#include "world/line_map_index.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "world/game_state.h"
#include "world/line_map.h"

namespace {

constexpr std::int32_t kMaxColumns = 1024;
constexpr double kMinColumnWidth = 0.25;
constexpr std::int32_t kMaxColumnsPerQuery = 8;

bool InRange(float v) { return std::isfinite(v) && std::fabs(v) <= LINE_MAP_INDEX_RANGE; }

std::int32_t Column(const LineMapIndex& index, double x) {
  const double c = std::floor((x - index.minX) / index.columnWidth);
  if (c < 0.0) return 0;
  if (c >= index.columns) return index.columns - 1;
  return static_cast<std::int32_t>(c);
}

void Build(LineMapIndex& index, const GameState& gs) {
  index.built = true;
  index.usable = false;
  index.version = gs.segmentsVersion;
  index.start.clear();
  index.entries.clear();
  double minX = 0.0, maxX = 0.0;
  bool any = false;
  for (std::int32_t i = 0; i < gs.segmentCount; ++i) {
    const LineSegment& s = gs.segments[i];
    if (!InRange(s.x0) || !InRange(s.y0) || !InRange(s.x1) || !InRange(s.y1)) return;
    if (!IsHorizontal(s) && !IsVertical(s)) continue;
    const double left = std::min(s.x0, s.x1), right = std::max(s.x0, s.x1);
    minX = any ? std::min(minX, left) : left;
    maxX = any ? std::max(maxX, right) : right;
    any = true;
  }
  index.minX = minX;
  index.columnWidth = std::max(kMinColumnWidth, (maxX - minX) / kMaxColumns);
  index.columns = static_cast<std::int32_t>(std::floor((maxX - minX) / index.columnWidth)) + 1;
  if (index.columns > kMaxColumns) index.columns = kMaxColumns;
  // Two passes: count each column's segments (and those it is the leftmost column of), then
  // place them in ascending index order.
  index.start.assign(static_cast<size_t>(index.columns) + 1, 0);
  index.openStart.assign(static_cast<size_t>(index.columns) + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::int32_t> fill, fillOpening;
    if (pass == 1) {
      for (std::int32_t c = 0; c < index.columns; ++c) {
        index.start[c + 1] += index.start[c];
        index.openStart[c + 1] += index.openStart[c];
      }
      index.entries.assign(static_cast<size_t>(index.start.back()), 0);
      index.opening.assign(static_cast<size_t>(index.openStart.back()), 0);
      fill.assign(index.start.begin(), index.start.end() - 1);
      fillOpening.assign(index.openStart.begin(), index.openStart.end() - 1);
    }
    for (std::int32_t i = 0; i < gs.segmentCount; ++i) {
      const LineSegment& s = gs.segments[i];
      if (!IsHorizontal(s) && !IsVertical(s)) continue;
      const std::int32_t c0 = Column(index, std::min(s.x0, s.x1));
      const std::int32_t c1 = Column(index, std::max(s.x0, s.x1));
      if (pass == 0) {
        ++index.openStart[c0 + 1];
      } else {
        index.opening[fillOpening[c0]++] = i;
      }
      for (std::int32_t c = c0; c <= c1; ++c) {
        if (pass == 0) {
          ++index.start[c + 1];
          continue;
        }
        index.entries[fill[c]++] = i;
      }
    }
  }
  index.usable = true;
}

}  // namespace

bool IndexedSegments(GameState& gs, float lo, float hi, std::vector<std::int32_t>& out) {
  LineMapIndex& index = gs.lineMapIndex;
  if (!index.built || index.version != gs.segmentsVersion) Build(index, gs);
  if (!index.usable || !InRange(lo) || !InRange(hi)) return false;
  out.clear();
  if (index.columns == 0) return true;
  const std::int32_t c0 = Column(index, lo), c1 = Column(index, hi);
  if (c1 - c0 >= kMaxColumnsPerQuery) return false;
  // The first column gives all its segments; each further one only those that start in it,
  // the others being already in. Every run is ascending, and merging them keeps it so.
  const auto first = index.entries.begin() + index.start[c0];
  const auto firstEnd = index.entries.begin() + index.start[c0 + 1];
  auto opened = [&index](std::int32_t c) {
    return std::make_pair(index.opening.begin() + index.openStart[c],
                          index.opening.begin() + index.openStart[c + 1]);
  };
  if (c1 == c0) {
    out.assign(first, firstEnd);
    return true;
  }
  // The usual query spans two columns: one merge straight from the index.
  const auto second = opened(c0 + 1);
  out.resize(static_cast<size_t>((firstEnd - first) + (second.second - second.first)));
  std::merge(first, firstEnd, second.first, second.second, out.begin());
  for (std::int32_t c = c0 + 2; c <= c1; ++c) {
    const auto run = opened(c);
    if (run.first == run.second) continue;
    index.merged.resize(out.size() + static_cast<size_t>(run.second - run.first));
    std::merge(out.begin(), out.end(), run.first, run.second, index.merged.begin());
    out.swap(index.merged);
  }
  return true;
}
