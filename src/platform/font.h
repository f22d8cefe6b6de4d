// SPDX-License-Identifier: GPL-3.0-or-later
// Text drawn from TrueType fonts rendered once into one texture and one display list per code.
//
// Interface: `LoadFont(font, path, size)` renders every character code of the file at `size`
// points, 96 dpi, and returns 0 (1 when FreeType cannot open or render it); it frees what the
// font held first; the second form uploads a font `RenderFont` rendered beforehand, with the same
// result. `FreeFont` deletes the lists and textures. `PrintText` draws a text with its
// top-left corner at (x, y) of the 2D pixel view (`Begin2D`), tinted by the colour; its shorter
// forms default the scale to 1 and the position to (0, 0). `PrintRaw` only calls the lists (no
// texturing switch, colour or offset). `TextWidth` (rounded after every character) and
// `TextHeight` (down to the bottom of the glyph textures) measure at scale 1. Bytes at or above
// the font's `glyphCount` are skipped by all of them. Every call needs the GL context current
// except the two measures.
#pragma once

#include "engine/font_record.h"
#include "engine/math/vec.h"

#include <cstdint>
#include <string>
#include <vector>

struct RenderedFont;  // platform/font_raster.h

int LoadFont(BitmapFont& font, const std::string& path, int32_t size);
int LoadFont(BitmapFont& font, const RenderedFont& rendered);
void FreeFont(BitmapFont& font);

void PrintText(const BitmapFont& font, float x, float y, float scaleX, float scaleY,
               const std::string& text, const Color4& colour);
void PrintText(const BitmapFont& font, float x, float y, float scale, const std::string& text,
               const Color4& colour);
void PrintText(const BitmapFont& font, float x, float y, const std::string& text,
               const Color4& colour);
void PrintText(const BitmapFont& font, float scale, const std::string& text, const Color4& colour);
void PrintText(const BitmapFont& font, const std::string& text, const Color4& colour);
void PrintRaw(const BitmapFont& font, const std::string& text);

int32_t TextWidth(const BitmapFont& font, const std::string& text);
int32_t TextHeight(const BitmapFont& font, const std::string& text);
