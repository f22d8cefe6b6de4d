// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmap fonts: each rendered character becomes a texture and a list; one glCallLists per text.
#include "platform/font.h"

#include "platform/font_raster.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Uploads the glyph image of character c and records its measures.
void MakeGlyphTexture(BitmapFont& font, int c, const GlyphImage& image) {
  // The glyph's measures are stored first, and maxTop grows to the highest top bearing seen;
  // PrintText uses it to drop the baseline below the text's top, and TextHeight starts from it.
  const GlyphInfo& g = font.glyphs[c] = image.info;
  if (g.top > font.maxTop) font.maxTop = g.top;
  glBindTexture(GL_TEXTURE_2D, font.textures[c]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // GL_MODULATE multiplies the white texels by the current colour, so the glColor4fv in PrintText
  // tints the text while the coverage alpha shapes it.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, g.texWidth, g.texHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
}

// Compiles list listBase + c: a quad for the glyph placed around the pen, then a pen move by the
// advance, so calling the lists of a text one after another lays it out on a line. With top 10 and
// texHeight 16 the quad runs from y = -10 to y = 6, with the top image row (t = 1) at the top.
void MakeGlyphList(const BitmapFont& font, int c) {
  const GlyphInfo& g = font.glyphs[c];
  glNewList(font.listBase + c, GL_COMPILE);
  glBindTexture(GL_TEXTURE_2D, font.textures[c]);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(static_cast<float>(g.left), static_cast<float>(-g.top));
  glTexCoord2f(0, 0);
  glVertex2f(static_cast<float>(g.left), static_cast<float>(g.texHeight - g.top));
  glTexCoord2f(1, 0);
  glVertex2f(static_cast<float>(g.left + g.texWidth), static_cast<float>(g.texHeight - g.top));
  glTexCoord2f(1, 1);
  glVertex2f(static_cast<float>(g.left + g.texWidth), static_cast<float>(-g.top));
  glEnd();
  // The advance is in 64ths of a pixel (640 moves 10 pixels). The move stays in the modelview
  // matrix, which is why both printers push and pop around the calls.
  glTranslated(g.advance / 64.0, 0.0, 0.0);
  glEndList();
}

// A byte is drawable only below glyphCount and inside the table, so a font that is freed or has no
// glyphs draws and measures nothing.
bool HasGlyph(const BitmapFont& font, unsigned char c) {
  return c < font.glyphCount && static_cast<size_t>(c) < font.glyphs.size();
}

// The text's bytes that name lists of this font; others would call lists that are not its own.
std::vector<unsigned char> ListCodes(const BitmapFont& font, const std::string& text) {
  std::vector<unsigned char> codes;
  codes.reserve(text.size());
  for (unsigned char c : text) {
    if (HasGlyph(font, c)) codes.push_back(c);
  }
  return codes;
}

void CallLists(const BitmapFont& font, const std::string& text) {
  // A listBase of 0 marks a font without lists, as FreeFont leaves it or a failed glGenLists gives
  // it.
  if (text.empty() || font.listBase == 0) return;
  glListBase(font.listBase);
  bool allKnown = true;
  // The whole text is checked first so the usual case hands its bytes to GL without a copy.
  for (unsigned char c : text) allKnown = allKnown && HasGlyph(font, c);
  if (allKnown) {  // the usual case: the game's fonts cover every byte value
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    return;
  }
  // With glyphCount 128, the text "a", byte 0xE9, "b" calls the lists of "ab" only.
  const std::vector<unsigned char> codes = ListCodes(font, text);
  if (!codes.empty()) {
    glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_BYTE, codes.data());
  }
}

}  // namespace

int LoadFont(BitmapFont& font, const std::string& path, int32_t size) {
  RenderedFont rendered;
  RenderFont(rendered, path, size);
  return LoadFont(font, rendered);
}

int LoadFont(BitmapFont& font, const RenderedFont& rendered) {
  // Reloading first releases the old lists and textures so none are lost.
  if (font.listBase > 0 || font.glyphCount > 0) FreeFont(font);
  if (!rendered.opened) return 1;

  const int32_t count = rendered.glyphCount;
  // An opened face with no glyphs returns 0 and leaves the font empty, without any GL names.
  if (count == 0) return 0;
  font.glyphs.assign(count, GlyphInfo());
  font.textures.assign(count, 0);
  glGenTextures(count, font.textures.data());
  // Code c owns list listBase + c and texture textures[c].
  font.listBase = glGenLists(count);
  font.glyphCount = count;
  if (font.listBase == 0) {
    FreeFont(font);  // no lists to be had: leave the font empty rather than half named
    return 1;
  }

  glEnable(GL_TEXTURE_2D);
  // What was rendered before a code that failed stays; the rest draws nothing.
  for (size_t c = 0; c < rendered.glyphs.size() && c < size_t(count); ++c) {
    MakeGlyphTexture(font, int(c), rendered.glyphs[c]);
    MakeGlyphList(font, int(c));
  }
  glDisable(GL_TEXTURE_2D);
  // A font whose rendering stopped early still returns 1, though the codes uploaded before the
  // stop draw.
  return rendered.complete ? 0 : 1;
}

void FreeFont(BitmapFont& font) {
  // Every field goes back to zero or empty, so CallLists and HasGlyph then treat the font as
  // empty, and a second call deletes nothing.
  if (font.listBase != 0 && font.glyphCount > 0) glDeleteLists(font.listBase, font.glyphCount);
  if (!font.textures.empty()) {
    glDeleteTextures(static_cast<GLsizei>(font.textures.size()), font.textures.data());
  }
  font.glyphs.clear();
  font.glyphs.shrink_to_fit();
  font.textures.clear();
  font.textures.shrink_to_fit();
  font.listBase = 0;
  font.maxTop = 0;
  font.glyphCount = 0;
}

void PrintText(const BitmapFont& font, float x, float y, float scaleX, float scaleY,
               const std::string& text, const Color4& colour) {
  glEnable(GL_TEXTURE_2D);
  glPushMatrix();
  glTranslatef(x, y, 0.0f);
  // The drop by maxTop is scaled by hand because it comes before glScalef: maxTop 20 at scaleY 2
  // puts the baseline 40 pixels below y.
  glTranslatef(0.0f, font.maxTop * scaleY, 0.0f);
  if (scaleX != 1.0f || scaleY != 1.0f) glScalef(scaleX, scaleY, 1.0f);
  const GLfloat c[4] = {colour.r, colour.g, colour.b, colour.a};
  glColor4fv(c);
  CallLists(font, text);
  glPopMatrix();
  glDisable(GL_TEXTURE_2D);
}

void PrintText(const BitmapFont& font, float x, float y, float scale, const std::string& text,
               const Color4& colour) {
  PrintText(font, x, y, scale, scale, text, colour);
}

void PrintText(const BitmapFont& font, float x, float y, const std::string& text,
               const Color4& colour) {
  PrintText(font, x, y, 1.0f, 1.0f, text, colour);
}

void PrintText(const BitmapFont& font, float scale, const std::string& text, const Color4& colour) {
  PrintText(font, 0.0f, 0.0f, scale, scale, text, colour);
}

void PrintText(const BitmapFont& font, const std::string& text, const Color4& colour) {
  PrintText(font, 0.0f, 0.0f, 1.0f, 1.0f, text, colour);
}

// The current colour, texturing state and matrix are used as they are; only the pen moves of the
// lists are undone.
void PrintRaw(const BitmapFont& font, const std::string& text) {
  glPushMatrix();
  CallLists(font, text);
  glPopMatrix();
}

int32_t TextWidth(const BitmapFont& font, const std::string& text) {
  double w = 0.0;
  for (unsigned char c : text) {
    if (!HasGlyph(font, c)) continue;
    // With two glyphs of advance 672 (10.5 pixels), the sum is 10 after the first and then 20.5,
    // which rounds to 20, not the exact 21.
    w = std::nearbyint(font.glyphs[c].advance / 64.0 + w);  // ties to even, every character
  }
  return static_cast<int32_t>(w);
}

int32_t TextHeight(const BitmapFont& font, const std::string& text) {
  int32_t h = font.maxTop;
  for (unsigned char c : text) {
    if (!HasGlyph(font, c)) continue;
    const GlyphInfo& g = font.glyphs[c];
    // The depth below the baseline comes from the whole power-of-two texture, padding included:
    // maxTop 20, top 15 and texHeight 32 give 37.
    if (font.maxTop - g.top + g.texHeight > h) h = font.maxTop - g.top + g.texHeight;
  }
  return h;
}
