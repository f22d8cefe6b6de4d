// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a layout file and writing a map's files.
#include "maps/map_build.h"

#include <cerrno>
#include <cstring>

#include "data/file_read.h"
#include "data/file_write.h"

std::string MapNameOfFile(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

bool ReadLayoutFile(const std::string& path, Layout& layout, std::vector<LayoutProblem>& problems,
                    std::string& why) {
  const std::string name = MapNameOfFile(path);
  if (!IsMapName(name)) {
    why = "cannot name a map: a map's name (its file name without the extension) is 1 to " +
          std::to_string(MAP_NAME_MAX) + " letters, digits, '-', '_' and '.', not starting with '.'";
    return false;
  }
  why = FileProblem(path, LAYOUT_MAX_BYTES);
  if (!why.empty()) return false;
  const std::string text = ReadFileLimited(path, LAYOUT_MAX_BYTES);
  // The checks follow a layout read without mistakes, so that one mistake is told once (a
  // refused zone line is not also a zone letter without its line).
  return ReadLayout(text, name, layout, problems) && CheckLayout(layout, problems);
}

std::string ProblemLine(const std::string& path, const LayoutProblem& p) {
  return path + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + p.text;
}

bool WriteMapFiles(const std::string& dir, const MapFiles& files, std::string& why) {
  const std::string folder = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  for (const MapFile* f : {&files.lines, &files.model, &files.materials, &files.document}) {
    errno = 0;
    if (WriteFileReplacing(folder + f->name, f->text)) continue;
    why = "cannot write \"" + folder + f->name + "\"";
    if (errno != 0) why += std::string(": ") + std::strerror(errno);
    return false;
  }
  return true;
}
