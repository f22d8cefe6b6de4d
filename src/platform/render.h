// SPDX-License-Identifier: GPL-3.0-or-later
// The frame bracket, the 2D pixel view and the light setter: the thin layer over OpenGL 1.1.
//
// Interface: a frame is `BeginFrame`, any number of 3D parts and `Begin2D` ... `End2D` brackets,
// then `EndFrame` (which saves a screenshot the player asked for, swaps the window's buffers and
// polls its events). Inside `Begin2D`, (0, 0) is the top-left pixel and (width - 1, height - 1)
// the bottom-right one of `DisplaySettings`' picture, wherever it sits in the window; 2D code
// positions things with push/translate/pop, never by loading the identity.
// `SetLight(n, param, x, y, z)` sets (x, y, z, 0) on GL_LIGHT0 + n, so a GL_POSITION given this
// way is always a direction. All calls need the window's GL context current.
#pragma once

void BeginFrame();
void EndFrame();
void Begin2D();
void End2D();
void SetLight(int light, unsigned int param, float x, float y, float z);
