// SPDX-License-Identifier: GPL-3.0-or-later
// What the game says when a file it needs will not load.
//
// Interface: `AssetFailed(path, reason)` prints one line on standard error,
// `ghoulmarch: cannot load "PATH": REASON`, closes the window and ends the process with status 1:
// the game never shows a screen built from a broken picture, font, map or model.
// `RequireTexture(loaded, path)` and `RequireFont(result, glyphCount, path)` take a loader's own
// result (LoadTexture* gives 1, LoadFont 0 and some glyphs on success) and call `AssetFailed`
// with its reason.
// `EndForMissingAsset()` is the same end after a loader has printed its own line (a map).
// `SayAssetSkipped(path, reason)` is the same line for a file the game can go on without (a
// sound), ending "; the game goes on without it", said once per path.
#pragma once

#include <cstdint>
#include <string>

[[noreturn]] void AssetFailed(const std::string& path, const std::string& reason);
[[noreturn]] void EndForMissingAsset();
void RequireTexture(int loaded, const std::string& path);
void RequireFont(int result, int32_t glyphCount, const std::string& path);
void SayAssetSkipped(const std::string& path, const std::string& reason);
