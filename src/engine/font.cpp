// Bitmap fonts: FreeType renders each character once; printing is one glCallLists per text.
#include "engine/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <GL/gl.h>

#include <cmath>

namespace {

// FreeType's library and face, released on every way out of LoadFont.
struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face is released before the library it was created from.
  ~FreeTypeFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

int32_t PowerOfTwoAtLeast(int32_t n) {
  int32_t p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

// Coverage of bitmap pixel (x, y), y counted from the top row, whatever way FreeType stored it.
uint8_t Coverage(const FT_Bitmap& bm, unsigned x, unsigned y) {
  const int pitch = bm.pitch;
  // A negative pitch means the rows are stored bottom-up, so the row index is flipped to count
  // from the top.
  const unsigned rowIndex = pitch >= 0 ? y : bm.rows - 1 - y;
  const uint8_t* row = bm.buffer + static_cast<size_t>(rowIndex) * static_cast<size_t>(std::abs(pitch));
  // Mono bitmaps pack 8 pixels a byte, most significant bit first, each shown fully covered or
  // empty.
  if (bm.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
  // Any other pixel mode gives no coverage, so those pixels draw transparent.
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return 0;
  // Scales other grey depths to 0..255; with 16 greys, 15 becomes 255.
  if (bm.num_grays > 1 && bm.num_grays != 256) return static_cast<uint8_t>(row[x] * 255 / (bm.num_grays - 1));
  return row[x];
}

// Each texel is white, with coverage in alpha, so under GL_MODULATE the colour set in PrintText
// tints the glyph; font.textures[c] must already hold a generated name.
void MakeGlyphTexture(BitmapFont& font, int c, const FT_GlyphSlot slot) {
  GlyphInfo& g = font.glyphs[c];
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.advance = static_cast<int32_t>(slot->advance.x);
  // The tallest ascent of any glyph; PrintText and TextHeight measure from it.
  if (g.top > font.maxTop) font.maxTop = g.top;

  const FT_Bitmap& bm = slot->bitmap;
  g.texWidth = PowerOfTwoAtLeast(static_cast<int32_t>(bm.width));
  g.texHeight = PowerOfTwoAtLeast(static_cast<int32_t>(bm.rows));
  // Zero-filled, so the padding up to the power-of-two size stays transparent.
  std::vector<uint8_t> pixels(static_cast<size_t>(g.texWidth) * g.texHeight * 4, 0);
  if (bm.buffer) {
    for (unsigned y = 0; y < bm.rows; ++y) {
      // The bitmap's top row goes to the last texture row, so t = 1 is the glyph's top edge in
      // MakeGlyphList.
      uint8_t* out = &pixels[static_cast<size_t>(g.texHeight - 1 - y) * g.texWidth * 4];
      for (unsigned x = 0; x < bm.width; ++x) {
        out[x * 4 + 0] = out[x * 4 + 1] = out[x * 4 + 2] = 255;
        out[x * 4 + 3] = Coverage(bm, x, y);
      }
    }
  }
  glBindTexture(GL_TEXTURE_2D, font.textures[c]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  // Linear filters without mipmaps leave level 0 as the only level the texture needs.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, g.texWidth, g.texHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
}

// List listBase + c draws the whole padded texture with the bitmap's top at -top from the pen, in
// a space whose y grows downward, then moves the pen on by the advance so consecutive lists lay
// out a line.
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
  // The advance is 26.6 fixed point: 640 moves the pen 10 pixels.
  glTranslated(g.advance / 64.0, 0.0, 0.0);
  glEndList();
}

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
  // A listBase of 0 means no font is loaded.
  if (text.empty() || font.listBase == 0) return;
  // Each byte c of the text then calls list listBase + c.
  glListBase(font.listBase);
  bool allKnown = true;
  for (unsigned char c : text) allKnown = allKnown && HasGlyph(font, c);
  if (allKnown) {  // the usual case: the game's fonts cover every byte value
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    return;
  }
  const std::vector<unsigned char> codes = ListCodes(font, text);
  if (!codes.empty()) {
    glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_BYTE, codes.data());
  }
}

}  // namespace

int LoadFont(BitmapFont& font, const std::string& path, int32_t size) {
  // A font already loaded is released first, so reloading into the same record frees its GL names.
  if (font.listBase > 0 || font.glyphCount > 0) FreeFont(font);
  FreeTypeFace ft;
  if (FT_Init_FreeType(&ft.library) != 0) return 1;
  if (FT_New_Face(ft.library, path.c_str(), 0, &ft.face) != 0) {
    // Cleared so the destructor does not release a face that was not created.
    ft.face = nullptr;
    return 1;
  }
  // The size in points at 96 dpi: 12 gives a 16-pixel em.
  if (FT_Set_Char_Size(ft.face, 0, static_cast<FT_F26Dot6>(size) * 64, 96, 96) != 0) return 1;

  const int32_t count = ft.face->num_glyphs > 0 ? static_cast<int32_t>(ft.face->num_glyphs) : 0;
  // A face with no glyphs counts as success and leaves the font empty.
  if (count == 0) return 0;
  font.glyphs.assign(count, GlyphInfo());
  font.textures.assign(count, 0);
  glGenTextures(count, font.textures.data());
  font.listBase = glGenLists(count);
  font.glyphCount = count;
  if (font.listBase == 0) {
    FreeFont(font);  // no lists to be had: leave the font empty rather than half named
    return 1;
  }

  glEnable(GL_TEXTURE_2D);
  int result = 0;
  for (int32_t c = 0; c < count; ++c) {
    // Character codes run from 0 to num_glyphs - 1 and go through the face's character map;
    // FT_LOAD_RENDER leaves a bitmap in the glyph slot.
    if (FT_Load_Char(ft.face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) {
      result = 1;  // what was made so far stays; the rest draws nothing
      break;
    }
    MakeGlyphTexture(font, c, ft.face->glyph);
    MakeGlyphList(font, c);
  }
  glDisable(GL_TEXTURE_2D);
  return result;
}

// Returns the record to the empty state LoadFont checks for; on an already empty font only the
// clears run.
void FreeFont(BitmapFont& font) {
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
  // x and y give the text's top-left: the baseline sits maxTop pixels lower, scaled with the text.
  glTranslatef(0.0f, font.maxTop * scaleY, 0.0f);
  if (scaleX != 1.0f || scaleY != 1.0f) glScalef(scaleX, scaleY, 1.0f);
  const GLfloat c[4] = {colour.r, colour.g, colour.b, colour.a};
  glColor4fv(c);
  CallLists(font, text);
  // The pop undoes the pen moves the glyph lists made, so the caller's matrix is unchanged.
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

// Draws with whatever texture, colour and position are current and sets none of them.
void PrintRaw(const BitmapFont& font, const std::string& text) {
  glPushMatrix();
  CallLists(font, text);
  glPopMatrix();
}

int32_t TextWidth(const BitmapFont& font, const std::string& text) {
  double w = 0.0;
  for (unsigned char c : text) {
    if (!HasGlyph(font, c)) continue;
    // Rounded after every character: advances of 10.5 and 10.5 give 10, then nearbyint(20.5) = 20.
    w = std::nearbyint(font.glyphs[c].advance / 64.0 + w);  // ties to even, every character
  }
  return static_cast<int32_t>(w);
}

int32_t TextHeight(const BitmapFont& font, const std::string& text) {
  int32_t h = font.maxTop;
  for (unsigned char c : text) {
    if (!HasGlyph(font, c)) continue;
    const GlyphInfo& g = font.glyphs[c];
    // The lowest texture bottom under the top line: maxTop 12, glyph top 9 and texHeight 16 give
    // 19; text with no known glyph gives maxTop.
    if (font.maxTop - g.top + g.texHeight > h) h = font.maxTop - g.top + g.texHeight;
  }
  return h;
}
