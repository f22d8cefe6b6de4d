// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as the map files write them: short decimals that read back the same everywhere.
//
// Interface:
//   RoundTo(v, places)   v rounded to `places` decimals (the nearest double to the correctly
//                        rounded decimal; halves of the exact binary value go to even).
//   NumberText(v)        v to 4 decimals without trailing zeros or point, never "-0" ("0.55",
//                        "-25", "0").
//   FractionText(v)      v to 6 decimals without trailing zeros or point (texture coordinates).
//   PositionText(x, y)   "x,y" from two NumberTexts, as the map file's positions read.
#pragma once

#include <string>

double RoundTo(double v, int places);
std::string NumberText(double v);
std::string FractionText(double v);
std::string PositionText(double x, double y);
