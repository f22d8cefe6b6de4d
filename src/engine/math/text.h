// SPDX-License-Identifier: GPL-3.0-or-later
// Text form of a single as the game prints it everywhere.
//
// Interface:
//   SingleToText(f)  "%.7g" of f, a trailing "." removed, negative zero as "-0".
//
// The one definition lives with the data files' number writing, so the vectors, the data
// files and mathcheck print singles exactly alike.
#pragma once

#include "data/text_number.h"
