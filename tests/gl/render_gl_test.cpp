// SPDX-License-Identifier: GPL-3.0-or-later
// The OpenGL start state, the 2D pixel view, the frame brackets and the texture loaders, read
// back from a real window.
#include "gl_window.h"

#include "app/display.h"
#include "engine/display.h"
#include "engine/mesh.h"
#include "engine/mipmap.h"
#include "platform/mesh_draw.h"
#include "engine/png.h"
#include "platform/render.h"
#include "platform/texture.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Directory of the PNG test pictures, taken from the GM_PNGSUITE macro; each test appends a file
// name to it.
const std::string kSuite = std::string(GM_PNGSUITE) + "/";

class RenderGl : public ::testing::Test {
 protected:
  // The ASSERT ends the test at set-up, so no GL call in the body runs without a window and its
  // context.
  void SetUp() override { ASSERT_TRUE(OpenTestWindow()) << "these tests need a display"; }
};

// Reads light 0's four-float parameter and checks x, y, z, with the fourth always 0, which for
// GL_POSITION makes the light directional.
void ExpectLight(GLenum param, float x, float y, float z) {
  GLfloat v[4];
  glGetLightfv(GL_LIGHT0, param, v);
  EXPECT_FLOAT_EQ(v[0], x);
  EXPECT_FLOAT_EQ(v[1], y);
  EXPECT_FLOAT_EQ(v[2], z);
  EXPECT_FLOAT_EQ(v[3], 0.0f);
}

// Checks the state InitGL leaves: the enabled capabilities, the depth, alpha and blend functions,
// culling, colour material, light 0 and the shininess, then that SetLight writes to the light it
// is numbered for.
TEST_F(RenderGl, StartStateMatchesTheGamesNeeds) {
  EXPECT_EQ(DisplaySettings.width, 640);
  EXPECT_EQ(DisplaySettings.height, 480);
  // A mode count between 1 and VIDEO_MODE_MAX shows that opening the window filled the mode list.
  EXPECT_GT(DisplaySettings.videoModeCount, 0);
  EXPECT_LE(DisplaySettings.videoModeCount, VIDEO_MODE_MAX);
  EXPECT_GT(DisplaySettings.videoModes[0].width, 0);

  for (GLenum cap : {GL_DEPTH_TEST, GL_COLOR_MATERIAL, GL_ALPHA_TEST, GL_LIGHT0, GL_LIGHTING,
                     GL_CULL_FACE, GL_BLEND, GL_LINE_SMOOTH}) {
    EXPECT_TRUE(glIsEnabled(cap)) << std::hex << cap;
  }
  GLint i = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &i);
  EXPECT_EQ(i, GL_LEQUAL);
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &i);
  EXPECT_EQ(i, GL_GREATER);
  GLfloat f = 0;
  // With GL_GREATER, fragments whose alpha is at or below 0.1 are dropped, which the alpha test
  // further down relies on.
  glGetFloatv(GL_ALPHA_TEST_REF, &f);
  EXPECT_NEAR(f, 0.1f, 1e-6);
  glGetIntegerv(GL_BLEND_SRC, &i);
  EXPECT_EQ(i, GL_SRC_ALPHA);
  glGetIntegerv(GL_BLEND_DST, &i);
  EXPECT_EQ(i, GL_ONE_MINUS_SRC_ALPHA);
  glGetIntegerv(GL_CULL_FACE_MODE, &i);
  EXPECT_EQ(i, GL_BACK);
  glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &i);
  EXPECT_EQ(i, GL_AMBIENT_AND_DIFFUSE);
  glGetIntegerv(GL_MATRIX_MODE, &i);
  EXPECT_EQ(i, GL_MODELVIEW);
  ExpectLight(GL_AMBIENT, 0.028f, 0.029f, 0.028f);
  ExpectLight(GL_DIFFUSE, 0.36f, 0.28f, 0.2f);
  ExpectLight(GL_SPECULAR, 0.9f, 0.7f, 5.0f);
  ExpectLight(GL_POSITION, 3.0f, 3.0f, 3.0f);  // w = 0: a direction
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &f);
  EXPECT_FLOAT_EQ(f, 75.0f);

  // Only three values are passed, yet the light 1 position reads back with w = 0.
  SetLight(1, GL_POSITION, 1.0f, 2.0f, -3.0f);
  GLfloat v[4];
  glGetLightfv(GL_LIGHT1, GL_POSITION, v);
  EXPECT_FLOAT_EQ(v[2], -3.0f);
  EXPECT_FLOAT_EQ(v[3], 0.0f);
}

// OnResize must update DisplaySettings, the viewport and the projection together.
TEST_F(RenderGl, ResizeSetsViewportAndPerspectiveAspect) {
  OnResize(800, 600);
  EXPECT_EQ(DisplaySettings.width, 800);
  EXPECT_EQ(DisplaySettings.height, 600);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[2], 800);
  EXPECT_EQ(vp[3], 600);
  GLfloat p[16];
  glGetFloatv(GL_PROJECTION_MATRIX, p);
  // In a perspective matrix element [1][1] (p[5], column-major) is 1 / tan(fovy / 2), about 2.747
  // for 40 degrees, and [0][0] is that divided by the aspect, so their ratio is 800 / 600.
  const double focal = 1.0 / std::tan(20.0 * M_PI / 180.0);  // 40 degrees of vertical view
  EXPECT_NEAR(p[5], focal, 1e-4);
  EXPECT_NEAR(p[5] / p[0], 800.0 / 600.0, 1e-4);
  // p[14] is -2 f n / (f - n): 20 / 999.99 makes about -0.0200.
  EXPECT_NEAR(p[14], -2.0 * 1000.0 * 0.01 / (1000.0 - 0.01), 1e-5);  // near 0.01, far 1000
  // The last call restores 640 x 480, which ReadArea's row flip and the corner checks below depend
  // on.
  OnResize(640, 0);  // a window with no height must not divide by zero
  glGetFloatv(GL_PROJECTION_MATRIX, p);
  EXPECT_TRUE(std::isfinite(p[0]));
  OnResize(640, 480);
}

// Begin2D spreads width - 1 units over width pixels: (0, 0) is the top-left corner, (639, 479)
// the bottom-right one, and 319.5 units reach exactly half-way.
TEST_F(RenderGl, Begin2DMapsCornerToCorner) {
  ClearTo(0, 0, 0);
  Begin2D();
  glColor4f(1, 1, 1, 1);
  glBegin(GL_QUADS);
  // At 640 / 639 pixels per unit, 319.5 units reach pixel edge 320 exactly, and 239.5 units at 480
  // / 479 reach row 240, so pixels 319 and 239 are lit and 320 and 240 are not.
  glVertex2f(0, 0);
  glVertex2f(0, 239.5f);
  glVertex2f(319.5f, 239.5f);
  glVertex2f(319.5f, 0);
  glEnd();
  End2D();
  EXPECT_EQ(ReadPixel(0, 0).r, 255);      // top-left pixel: y grows downward
  EXPECT_EQ(ReadPixel(319, 239).r, 255);  // last pixel of the quarter
  EXPECT_EQ(ReadPixel(320, 100).r, 0);
  EXPECT_EQ(ReadPixel(100, 240).r, 0);
  EXPECT_EQ(ReadPixel(639, 479).r, 0);

  ClearTo(0, 0, 0);
  Begin2D();
  // glColor4f from the first quad is still current, so this quad is white too.
  glBegin(GL_QUADS);
  glVertex2f(0, 0);
  glVertex2f(0, 479);
  glVertex2f(639, 479);
  glVertex2f(639, 0);
  glEnd();
  End2D();
  for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}}) {
    EXPECT_EQ(ReadPixel(x, y).r, 255) << x << "," << y;
  }
}

// Records both stack depths and the projection, checks that Begin2D turns depth testing and
// lighting off and that End2D turns them back on and restores the projection, then that EndFrame
// leaves both stacks at their starting depth.
TEST_F(RenderGl, BracketsLeaveTheStacksAndSwitchesAsTheyFoundThem) {
  GLint mv0, pr0, mv, pr;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &mv0);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &pr0);
  GLfloat before[16], after[16];
  glGetFloatv(GL_PROJECTION_MATRIX, before);
  BeginFrame();
  Begin2D();
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  End2D();
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  glGetFloatv(GL_PROJECTION_MATRIX, after);
  for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(after[k], before[k]);
  EndFrame();
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &mv);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &pr);
  EXPECT_EQ(mv, mv0);
  EXPECT_EQ(pr, pr0);
  // An unmatched push or pop would set a stack overflow or underflow error here.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Draws the bound texture over an 8-times larger square at (16, 16), t = 1 at the top.
void DrawTexturedSquare(int texels) {
  // Eight units per texel: a 32-texel picture covers units 16 to 272 on each axis.
  const float side = texels * 8.0f;
  Begin2D();
  glEnable(GL_TEXTURE_2D);
  glColor4f(1, 1, 1, 1);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(16, 16);
  glTexCoord2f(0, 0);
  glVertex2f(16, 16 + side);
  glTexCoord2f(1, 0);
  glVertex2f(16 + side, 16 + side);
  glTexCoord2f(1, 1);
  glVertex2f(16 + side, 16);
  glEnd();
  // Texturing is turned off again so later drawing in the same test is untextured.
  glDisable(GL_TEXTURE_2D);
  End2D();
}

// Window pixel at the centre of texel (tx, ty), ty counted from the picture's top row.
Rgba TexelOnScreen(int tx, int ty) {
  // The same factor is used for y, where it should be 480 / 479; at unit 268 that is 268.42
  // against 268.56, well inside the 4-unit margin to the texel edge.
  const double unit = 640.0 / 639.0;  // pixels per 2D unit
  return ReadPixel(static_cast<int>((16 + tx * 8 + 4) * unit), static_cast<int>((16 + ty * 8 + 4) * unit));
}

// A 1-bit grey picture is loaded through LoadTextureRGBA, its filter and environment checked, then
// drawn eight times larger over red.
TEST_F(RenderGl, NearestTextureKeepsHardEdgesTopRowUp) {
  const std::string path = kSuite + "basn0g01.png";  // 32x32, black and white only
  uint32_t tex = 0;
  ASSERT_EQ(LoadTextureRGBA(tex, path), 1);
  EXPECT_NE(tex, 0u);
  GLint filter = 0, env = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
  EXPECT_EQ(filter, GL_NEAREST);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
  EXPECT_EQ(env, GL_MODULATE);

  // A red background makes any pixel the quad fails to cover show up as a blended one below.
  ClearTo(1, 0, 0);
  DrawTexturedSquare(32);
  // Scaled up eight times, nearest filtering leaves no grey between black and white.
  int black = 0, white = 0;
  // The area from 24 to 263 lies inside the drawn square, so no background pixel is counted.
  for (const Rgba& p : ReadArea(24, 24, 240, 240)) {
    if (p.r == 0 && p.g == 0 && p.b == 0) ++black;
    else if (p.r == 255 && p.g == 255 && p.b == 255) ++white;
    else ADD_FAILURE() << "blended pixel " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    // Stops at the first blended pixel instead of reporting thousands.
    if (HasFailure()) break;
  }
  EXPECT_GT(black, 1000);
  EXPECT_GT(white, 1000);

  // Every texel lands where the picture has it, its top row at the top.
  uint8_t* top = LoadPng(path, 1);  // words A R G B, top row first, after a 4-byte header
  ASSERT_NE(top, nullptr);
  // The 4-byte header is skipped and the rest read as 32-bit words.
  const uint32_t* words = reinterpret_cast<const uint32_t*>(top + 4);
  for (int ty = 0; ty < 32; ++ty) {
    for (int tx = 0; tx < 32; ++tx) {
      // Bits 16 to 23 of an A R G B word hold red; in a black-and-white picture red alone tells
      // which one a texel is.
      const uint8_t want = (words[ty * 32 + tx] >> 16) & 0xFF;
      ASSERT_EQ(TexelOnScreen(tx, ty).r, want) << tx << "," << ty;
    }
  }
  FreePng(top);
}

// Draws an alpha-ramp picture over red and sorts each texel by its own alpha: at or below 25 it
// must leave the red untouched, at 27 or above it may tint it.
TEST_F(RenderGl, AlphaAtOrBelowATenthLeavesThePixelAlone) {
  const std::string path = kSuite + "basn6a08.png";  // 32x32 with an alpha ramp
  uint8_t* pixels = LoadPng(path, 1);
  ASSERT_NE(pixels, nullptr);
  const uint32_t* words = reinterpret_cast<const uint32_t*>(pixels + 4);

  uint32_t tex = 0;
  ASSERT_EQ(LoadTextureRGBA(tex, path), 1);
  ClearTo(1, 0, 0);
  DrawTexturedSquare(32);
  int hidden = 0, shown = 0, faint = 0;
  for (int ty = 0; ty < 32; ++ty) {
    for (int tx = 0; tx < 32; ++tx) {
      // The top byte of each word is the alpha.
      const int alpha = words[ty * 32 + tx] >> 24;
      const Rgba p = TexelOnScreen(tx, ty);
      const bool untouched = p.r == 255 && p.g == 0 && p.b == 0;
      if (alpha <= 25) {  // 25/255 is below 0.1: discarded
        EXPECT_TRUE(untouched) << tx << "," << ty << " alpha " << alpha;
        ++hidden;
        // Blending alone would tint these; only the alpha test keeps them out.
        const uint32_t w = words[ty * 32 + tx];
        // A green or blue of 64 at alpha 25 would add about 64 * 25 / 255 ≈ 6 after blending, so a
        // non-zero count shows that the alpha test, not weak blending, kept these pixels red.
        if (alpha > 0 && (((w >> 8) & 0xFF) >= 64 || (w & 0xFF) >= 64)) ++faint;
      } else if (alpha >= 27) {
        if (p.g != 0 || p.b != 0) ++shown;
      }
    }
  }
  EXPECT_GT(hidden, 0);
  EXPECT_GT(faint, 0);
  EXPECT_GT(shown, 0);

  // The RGB loaders drop the alpha channel: nothing of the background is left.
  ASSERT_EQ(LoadTextureRGB(tex, path), 1);
  ClearTo(1, 0, 0);
  DrawTexturedSquare(32);
  int untouched = 0;
  for (int ty = 0; ty < 32; ++ty) {
    for (int tx = 0; tx < 32; ++tx) {
      const Rgba p = TexelOnScreen(tx, ty);
      const uint32_t w = words[ty * 32 + tx];
      // Texels with no green or blue would look red either way, so only the others count; each
      // must now cover the background.
      if (p.r == 255 && p.g == 0 && p.b == 0 && (w & 0xFFFF) != 0) ++untouched;
    }
  }
  EXPECT_EQ(untouched, 0);
  FreePng(pixels);
}

// The mipmapped loaders make a power-of-two picture's levels themselves (faster, and ahead of
// time for the title); every level must be the one gluBuild2DMipmaps makes.
TEST_F(RenderGl, MipmapLevelsAreTheOnesGluMakes) {
  // A fixed-seed linear congruential generator whose top byte fills each pixel byte, so every run
  // compares the same pictures.
  uint32_t seed = 12345;
  for (GLint format : {GL_RGB, GL_RGBA}) {
    for (const auto& size : {std::pair<int, int>{64, 64}, {32, 4}, {1, 16}, {128, 32}, {2, 1}}) {
      SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
      std::vector<uint8_t> pixels(size_t(size.first) * size.second * 4);
      for (uint8_t& b : pixels) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
      GLuint textures[2];
      glGenTextures(2, textures);
      // Texture 0 gets GLU's levels; texture 1 gets level 0 directly and MipmapLevels' results as
      // levels 1, 2 and so on.
      glBindTexture(GL_TEXTURE_2D, textures[0]);
      ASSERT_EQ(gluBuild2DMipmaps(GL_TEXTURE_2D, format, size.first, size.second, GL_RGBA,
                                  GL_UNSIGNED_BYTE, pixels.data()), 0);
      glBindTexture(GL_TEXTURE_2D, textures[1]);
      glTexImage2D(GL_TEXTURE_2D, 0, format, size.first, size.second, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, pixels.data());
      // Ends as the number of the last level uploaded: 6 for 64 x 64 (32, 16, 8, 4, 2, 1) and 1
      // for 2 x 1.
      GLint level = 0;
      for (const MipLevel& m : MipmapLevels(pixels.data(), uint32_t(size.first),
                                            uint32_t(size.second))) {
        glTexImage2D(GL_TEXTURE_2D, ++level, format, GLsizei(m.width), GLsizei(m.height), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, m.rgba.data());
      }
      // For GL_RGB both textures read back their alpha as 255, so only the colour channels can
      // differ there.
      for (GLint l = 0; l <= level; ++l) {
        std::vector<uint8_t> glu, ours;
        for (int t = 0; t < 2; ++t) {
          GLint w = 0, h = 0;
          glBindTexture(GL_TEXTURE_2D, textures[t]);
          glGetTexLevelParameteriv(GL_TEXTURE_2D, l, GL_TEXTURE_WIDTH, &w);
          glGetTexLevelParameteriv(GL_TEXTURE_2D, l, GL_TEXTURE_HEIGHT, &h);
          std::vector<uint8_t>& read = t == 0 ? glu : ours;
          read.assign(size_t(w) * size_t(h) * 4, 0);
          glGetTexImage(GL_TEXTURE_2D, l, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
        }
        // An empty read would mean GLU made no such level.
        EXPECT_FALSE(glu.empty());
        EXPECT_EQ(glu, ours) << "level " << l;
      }
      glDeleteTextures(2, textures);
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Each loader is checked for its minification filter and a 32-pixel width on a good picture, then
// for a 0 result on a missing file and on a corrupt one.
TEST_F(RenderGl, EveryLoaderUploadsAndAMissingPictureGivesZero) {
  using Loader = int (*)(uint32_t&, const std::string&);
  const struct {
    Loader load;
    GLint min;
  } loaders[] = {{LoadTextureRGB, GL_NEAREST},
                 {LoadTextureRGBA, GL_NEAREST},
                 {LoadTextureRGBSmooth, GL_LINEAR_MIPMAP_LINEAR},
                 {LoadTextureRGBASmooth, GL_LINEAR_MIPMAP_LINEAR},
                 {LoadTextureRGBAMipmapped, GL_NEAREST},
                 {LoadTexture, GL_NEAREST},
                 {LoadTextureSmooth, GL_LINEAR_MIPMAP_LINEAR},
                 {LoadTextureAlphaSmooth, GL_LINEAR_MIPMAP_LINEAR}};
  for (const auto& l : loaders) {
    uint32_t tex = 0;
    EXPECT_EQ(l.load(tex, kSuite + "basn2c08.png"), 1);
    GLint min = 0, w = 0;
    // The queries read whichever texture the loader left bound.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    EXPECT_EQ(min, l.min);
    EXPECT_EQ(w, 32);

    // Reset to 0 so the next check shows that a name is made even when the file is missing.
    tex = 0;
    EXPECT_EQ(l.load(tex, kSuite + "no-such-picture.png"), 0);
    EXPECT_NE(tex, 0u);  // the name was made and stays bound, empty
    EXPECT_EQ(l.load(tex, kSuite + "xcrn0g04.png"), 0);  // a corrupt file
  }
  // Texturing is switched off so later tests draw untextured.
  glDisable(GL_TEXTURE_2D);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Writes a two-colour material file and an OBJ with two 100-unit squares 100 units apart, loads
// it, draws it in the 2D view and reads one pixel in each square and one in the gap.
TEST_F(RenderGl, MeshByMaterialDrawsEachMaterialInItsColour) {
  char dir[] = "/tmp/gm_gl_mesh_XXXXXX";
  // mkdtemp replaces the X's with a unique directory name.
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string base = dir;
  FILE* f = std::fopen((base + "/two.mtl").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("newmtl red\nKd 1 0 0\nnewmtl green\nKd 0 1 0\n", f);
  std::fclose(f);
  f = std::fopen((base + "/two.obj").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // Two squares side by side in the file's x-z plane, which the loader turns into x-y.
  std::fputs("mtllib two.mtl\n"
             "v 0 0 0\nv 100 0 0\nv 100 0 100\nv 0 0 100\n"
             "v 200 0 0\nv 300 0 0\nv 300 0 100\nv 200 0 100\nvn 0 -1 0\n"
             "usemtl red\nf 1//1 2//1 3//1 4//1\nusemtl green\nf 5//1 6//1 7//1 8//1\n",
             f);
  std::fclose(f);
  CreateMeshTable();
  const Mesh* mesh = GetMesh(LoadMesh(base + "/two.obj"));
  ASSERT_NE(mesh, nullptr);
  // Two quads give four faces, so each quad is expected as two triangles.
  ASSERT_EQ(mesh->faceCount, 4);

  ClearTo(0, 0, 0);
  Begin2D();
  glDisable(GL_CULL_FACE);  // y runs downward here, which turns the winding over
  DrawMeshByMaterial(*mesh, 0);
  glEnable(GL_CULL_FACE);
  End2D();
  // Pixel 50 lies in the red square (0 to 100), 250 in the green one (200 to 300) and 150 in the
  // gap between them.
  const Rgba red = ReadPixel(50, 50), green = ReadPixel(250, 50), gap = ReadPixel(150, 50);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(green.r, 0);
  EXPECT_EQ(gap.r + gap.g, 0);
  CreateMeshTable();
  // Removes the directory together with both written files.
  std::system(("rm -rf '" + base + "'").c_str());
}

}  // namespace
