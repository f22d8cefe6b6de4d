// SPDX-License-Identifier: GPL-3.0-or-later
// split and replaceAll: the string helpers of the data-file module.
#include "data/text_split.h"

void split(std::string_view delimiter, std::string_view text, std::vector<std::string>& out) {
  out.clear();
  if (delimiter.empty()) {
    out.emplace_back(text);
    return;
  }
  // Every position is tested, so "aa" occurs twice in "aaa"; a piece that would start after
  // the next occurrence begins (only possible with overlaps) is empty.
  size_t pieceStart = 0;
  size_t at = text.find(delimiter);
  while (at != std::string_view::npos) {
    if (at >= pieceStart) {
      out.emplace_back(text.substr(pieceStart, at - pieceStart));
    } else {
      out.emplace_back();
    }
    pieceStart = at + delimiter.size();
    at = text.find(delimiter, at + 1);
  }
  out.emplace_back(pieceStart <= text.size() ? text.substr(pieceStart) : std::string_view());
}

const std::vector<std::string>& splitShared(std::string_view delimiter, std::string_view text) {
  static std::vector<std::string> shared;
  split(delimiter, text, shared);
  return shared;
}

std::string replaceAll(std::string_view text, std::string_view find, std::string_view with) {
  if (text.empty() || find.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  size_t from = 0;
  for (size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    result.append(text.substr(from, at - from));
    result.append(with);
    from = at + find.size();
  }
  result.append(text.substr(from));
  return result;
}
