// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a map layout, read and checked by the map maker's reader, and
// made into the four map files when it passes (in memory; nothing is written).
#include <cstdint>
#include <string>
#include <vector>

#include "maps/layout.h"
#include "maps/map_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Layout layout;
  std::vector<LayoutProblem> problems;
  if (!ReadLayout(text, "fuzz", layout, problems) || !CheckLayout(layout, problems)) return 0;
  MapNames names;
  if (!layout.next.empty()) names.next = layout.next + ".eff";
  const MapFiles files = MakeMapFiles(layout, names);
  // Every map that passes has a document naming its line map.
  if (files.document.text.find("lineMap = \"fuzz_lines.obj\"") == std::string::npos) __builtin_trap();
  return 0;
}
