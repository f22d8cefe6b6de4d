// SPDX-License-Identifier: GPL-3.0-or-later
// Storage of the global frame number (see frame_counter.h).
#include "engine/math/frame_counter.h"

std::uint64_t FrameCounter = 0;
