// SPDX-License-Identifier: GPL-3.0-or-later
// A column index over the line map, so an actor's collision visits only the segments near it.
//
// Interface:
//   LineMapIndex          a cache kept in GameState; rebuilt when `segmentsVersion` moved on.
//   IndexedSegments(gs, lo, hi, out)   fills `out` with the indices, ascending and without
//                         repeats, of every horizontal or vertical segment whose x range meets
//                         [lo, hi]; returns false when the index cannot answer (far-out or
//                         non-finite coordinates, or a range over too many columns), and then
//                         the caller walks the whole array.
//   IndexedSegments(gs, lo, hi, yLow, yHigh, out)   the same, keeping only the segments that
//                         do not lie wholly below yLow or above yHigh (y1 < yLow or y0 > yHigh
//                         leaves one out), the test a collision makes before looking closer.
// A query over several columns merges their ascending runs, each segment taken from its
// leftmost column in the range only, so it costs time linear in what it returns.
// The line map must change only through AddSegment, SortLineMap and FreeLineMap (they move
// `segmentsVersion` on). Sloped segments are left out: they never stop anything.
#pragma once

#include <cstdint>
#include <vector>

struct GameState;

// Beyond this distance from the origin single-precision rounding could exceed the slack the
// index leaves, so such line maps and actors take the full walk.
constexpr float LINE_MAP_INDEX_RANGE = 10000.0f;

// A segment as a column lists it, with its y ends beside it so a query can pass over the ones
// out of reach without reading the line map.
struct IndexEntry {
  std::int32_t segment = 0;
  float y0 = 0.0f, y1 = 0.0f;
};

struct LineMapIndex {
  std::uint32_t version = 0;
  bool built = false;
  bool usable = false;
  double minX = 0.0;
  double columnWidth = 1.0;
  std::int32_t columns = 0;
  std::vector<std::int32_t> start;   // column c holds entries[start[c] .. start[c + 1])
  std::vector<IndexEntry> entries;     // ascending within each column
  std::vector<std::int32_t> openStart;  // column c opens opening[openStart[c] .. openStart[c + 1])
  std::vector<IndexEntry> opening;      // per column, ascending: segments whose leftmost it is
  std::vector<std::int32_t> candidates;  // scratch of one actor's query
  std::vector<std::int32_t> run, merged;  // scratch of the merge
};

bool IndexedSegments(GameState& gs, float lo, float hi, std::vector<std::int32_t>& out);
bool IndexedSegments(GameState& gs, float lo, float hi, float yLow, float yHigh,
                     std::vector<std::int32_t>& out);
