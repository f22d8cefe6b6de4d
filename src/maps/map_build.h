// SPDX-License-Identifier: GPL-3.0-or-later
// A layout file in, the map's files out: what the map maker and the game share.
//
// Interface:
//   MapNameOfFile(path)     the map's name: the file name without its folder and extension.
//   ReadLayoutFile(path, layout, problems, why)  reads and checks a layout file (at most
//                           LAYOUT_MAX_BYTES). False with `why` (a phrase: "is missing", "is a
//                           folder", ...) when the file cannot be read or its name cannot name
//                           a map, or with the layout's mistakes in `problems`.
//   ProblemLine(path, p)    "PATH:LINE:COLUMN: text", the one line a mistake is told in.
//   WriteMapFiles(dir, files, why)  writes the four files into `dir`, each to a temporary file
//                           renamed into place, the map document last (so a map never names
//                           models that are not there yet); false with `why` when one fails.
#pragma once

#include <string>
#include <vector>

#include "maps/layout.h"
#include "maps/map_files.h"

std::string MapNameOfFile(const std::string& path);
bool ReadLayoutFile(const std::string& path, Layout& layout, std::vector<LayoutProblem>& problems,
                    std::string& why);
std::string ProblemLine(const std::string& path, const LayoutProblem& p);
bool WriteMapFiles(const std::string& dir, const MapFiles& files, std::string& why);
