// SPDX-License-Identifier: GPL-3.0-or-later
// The lines that say how a hunt starts, as recordings (demo.h) and the checkpoint
// (checkpoint.h) write them.
//
// Interface:
//   StartLines(start)   "seed S", "difficulty D" (0 easy, 1 medium, 2 hard), "map FILE", and for
//                       a continued start its carry (CarryLines, carry.h), each with its line end.
//   StartOf(demo)       the HuntStart a recording begins with; SetDemoStart(demo, start) puts a
//                       start into a recording.
//   ParseStartLines(lines, at, start, why)   reads them back from lines[at] on, the carry's lines
//                       when `start.continued` is set on the way in; moves `at` past them. False
//                       with `why` ("is truncated", "has a damaged seed line", ...) for anything
//                       else; the last line, the file's "end", is never taken as one of them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "hunt/hunt.h"

HuntStart StartOf(const Demo& demo);
void SetDemoStart(Demo& demo, const HuntStart& start);
std::string StartLines(const HuntStart& start);
bool ParseStartLines(const std::vector<std::string>& lines, std::size_t& at, HuntStart& start,
                     std::string& why);
