// SPDX-License-Identifier: GPL-3.0-or-later
// The whole vector and matrix library in one include.
//
// Interface: Vec2, Vec3, Vec4, Color4 (vec.h), Mat4 and Transform (mat4.h), Ramp (ramp.h),
// SingleToText (text.h), FrameCounter (frame_counter.h).
#pragma once

#include "engine/math/frame_counter.h"
#include "engine/math/mat4.h"
#include "engine/math/ramp.h"
#include "engine/math/text.h"
#include "engine/math/vec.h"
