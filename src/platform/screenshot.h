// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots: the frame the player sees, saved as a PNG named with the date and time.
//
// Interface: `AskForScreenshot()` (the F12 key) asks for one; `TakeAskedScreenshot()` (called by
// `EndFrame` before the swap) reads the whole framebuffer of the finished frame, bars included,
// writes it to PlayerFilesFolder()/ghoulmarch-YYYY-MM-DD_HH-MM-SS.png (-2, -3... when that name
// is taken) and says where on standard error, once; a failure is said there too and the game
// plays on. `EncodePngRgb(width, height, rgb)` is the encoder it uses: libpng's writer on rows of
// 8-bit R, G, B from the top, giving the file's bytes ("" on failure). `ScreenshotName(when)`
// is the file name for a local time.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

void AskForScreenshot();
void TakeAskedScreenshot();
std::string EncodePngRgb(uint32_t width, uint32_t height, const uint8_t* rgb);
std::string ScreenshotName(const std::tm& when);
