// SPDX-License-Identifier: GPL-3.0-or-later
// The checkpoint as text: the start of a hunt that goes on from the map the hunter arrived on
// last (Hunt's `arrival`, hunt.h).
//
// Interface:
//   CHECKPOINT_VERSION     the version this game writes and reads.
//   CheckpointText(start)  the file's text:
//                            ghoulmarch checkpoint 1
//                            seed S / difficulty D / map FILE / the carry's lines (start_text.h)
//                            end
//   ParseCheckpoint(text, start, why)   false with `why` ("is not a checkpoint", "is version 2;
//                          this game reads version 1", "is truncated", "has a damaged map line",
//                          ...) for anything but a whole, well-formed checkpoint; a taken one is
//                          always `continued`.
#pragma once

#include <string>

#include "hunt/hunt.h"

constexpr int CHECKPOINT_VERSION = 1;

std::string CheckpointText(const HuntStart& start);
bool ParseCheckpoint(const std::string& text, HuntStart& start, std::string& why);
