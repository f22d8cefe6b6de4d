// SPDX-License-Identifier: GPL-3.0-or-later
// The resolution screen's list: the monitor's video modes at the current colour depth.
//
// Interface: `ResolutionEntries()` gives the positions in `DisplaySettings.videoModes` of the
// modes whose red + green + blue bits make 16 (at 16 bits) or 24 (at 32 bits), in the order the
// monitor listed them; any other depth lists none. `AddCommonWindowSizes(desktopW, desktopH)`
// appends to the video modes the common window sizes (640x480 to 1920x1080) that fit the desktop,
// at both depths, where the monitor does not list them already: a one-mode display still offers
// a smaller window, and a depth the monitor lacks still has sizes. `ResolutionText(mode)` is
// "800x600".
// `ResolutionRowsFor(count)` is count / 4 rounded to the nearest integer (halves to even): the
// screen fills its columns top to bottom with that many rows plus one. `StepResolutionColumn(s,
// n, r, direction)` is the entry one column left (direction -1) or right (+1) of entry s among
// n entries in columns of r + 1: on the same row, wrapping round to the first column, or to the
// last column that reaches that row; 0 when there are no entries.
#pragma once

#include <string>
#include <vector>

#include "engine/display.h"

std::vector<int> ResolutionEntries();
void AddCommonWindowSizes(int desktopWidth, int desktopHeight);
std::string ResolutionText(const VideoMode& mode);
int ResolutionRowsFor(int count);
int StepResolutionColumn(int s, int n, int r, int direction);
