// SPDX-License-Identifier: GPL-3.0-or-later
// Playing a recorded hunt again with no window, GL or sound device.
//
// Interface:
//   StartOf(demo)           the HuntStart a recording begins with (start_text.h).
//   DemoProblem(path, demo) reads a recording and checks its map; "" when it can be played, else
//                           the one line to print ("ghoulmarch: demo F is missing", ...).
//   ReplayHeadless(demo)    the whole replay, as fast as the machine goes, map jumps included;
//                           prints HuntSummary on standard output and returns the process's exit
//                           status: 0, or 1 when its first map does not load (the loader has
//                           said why).
#pragma once

#include <string>

#include "hunt/demo.h"
#include "hunt/hunt.h"
#include "hunt/start_text.h"

std::string DemoProblem(const std::string& path, Demo& demo);
int ReplayHeadless(const Demo& demo);
