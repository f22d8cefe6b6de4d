// SPDX-License-Identifier: GPL-3.0-or-later
// Small string helpers of the data-file module that the map, mesh and camera code use too.
//
//   split(delimiter, text, out): out[0..n] are the pieces around the n occurrences of the
//       delimiter, found at every position left to right (they may overlap; a piece between two
//       overlapping occurrences is empty). No occurrence (or an empty delimiter): out = {text}.
//       "a,,b" -> "a", "", "b";  "a," -> "a", "".
//   splitShared(delimiter, text): the same into one array owned by this module and reused by
//       every call (valid until the next call; the game runs on one thread).
//   replaceAll(text, find, with): every occurrence of find replaced, searching on from just
//       after the previous replacement. Empty text or empty find: text unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

void split(std::string_view delimiter, std::string_view text, std::vector<std::string>& out);
const std::vector<std::string>& splitShared(std::string_view delimiter, std::string_view text);
std::string replaceAll(std::string_view text, std::string_view find, std::string_view with);
