// SPDX-License-Identifier: GPL-3.0-or-later
// Building and asking the line map's column index.
#include "world/line_map_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
      index.entries.assign(static_cast<size_t>(index.start.back()), IndexEntry());
      index.opening.assign(static_cast<size_t>(index.openStart.back()), IndexEntry());
      fill.assign(index.start.begin(), index.start.end() - 1);
      fillOpening.assign(index.openStart.begin(), index.openStart.end() - 1);
    }
    for (std::int32_t i = 0; i < gs.segmentCount; ++i) {
      const LineSegment& s = gs.segments[i];
      if (!IsHorizontal(s) && !IsVertical(s)) continue;
      const std::int32_t c0 = Column(index, std::min(s.x0, s.x1));
      const std::int32_t c1 = Column(index, std::max(s.x0, s.x1));
      const IndexEntry entry{i, s.y0, s.y1};
      if (pass == 0) {
        ++index.openStart[c0 + 1];
      } else {
        index.opening[fillOpening[c0]++] = entry;
      }
      for (std::int32_t c = c0; c <= c1; ++c) {
        if (pass == 0) {
          ++index.start[c + 1];
          continue;
        }
        index.entries[fill[c]++] = entry;
      }
    }
  }
  index.usable = true;
}

// The segments of list[begin, end) that reach into [yLow, yHigh], in order, into `to`. Every
// entry is written and only the kept ones move the end on: no branch to mispredict per entry.
void KeepInReach(const std::vector<IndexEntry>& list, std::int32_t begin, std::int32_t end,
                 float yLow, float yHigh, std::vector<std::int32_t>& to) {
  to.resize(static_cast<size_t>(end - begin));
  size_t kept = 0;
  for (std::int32_t e = begin; e < end; ++e) {
    const IndexEntry& entry = list[static_cast<size_t>(e)];
    to[kept] = entry.segment;
    kept += (entry.y1 < yLow || entry.y0 > yHigh) ? 0 : 1;
  }
  to.resize(kept);
}

}  // namespace

bool IndexedSegments(GameState& gs, float lo, float hi, std::vector<std::int32_t>& out) {
  const float everywhere = std::numeric_limits<float>::infinity();
  return IndexedSegments(gs, lo, hi, -everywhere, everywhere, out);
}

bool IndexedSegments(GameState& gs, float lo, float hi, float yLow, float yHigh,
                     std::vector<std::int32_t>& out) {
  LineMapIndex& index = gs.lineMapIndex;
  if (!index.built || index.version != gs.segmentsVersion) Build(index, gs);
  if (!index.usable || !InRange(lo) || !InRange(hi)) return false;
  out.clear();
  if (index.columns == 0) return true;
  const std::int32_t c0 = Column(index, lo), c1 = Column(index, hi);
  if (c1 - c0 >= kMaxColumnsPerQuery) return false;
  // The first column gives all its segments in reach; each further one only those that start
  // in it, the others being already in. Every run is ascending, and merging them keeps it so.
  KeepInReach(index.entries, index.start[c0], index.start[c0 + 1], yLow, yHigh, out);
  for (std::int32_t c = c0 + 1; c <= c1; ++c) {
    KeepInReach(index.opening, index.openStart[c], index.openStart[c + 1], yLow, yHigh,
                index.run);
    if (index.run.empty()) continue;
    index.merged.resize(out.size() + index.run.size());
    std::merge(out.begin(), out.end(), index.run.begin(), index.run.end(), index.merged.begin());
    out.swap(index.merged);
  }
  return true;
}
