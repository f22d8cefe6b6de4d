// SPDX-License-Identifier: GPL-3.0-or-later
// Texture loaders: one recipe (name, wrap, filters, GL_MODULATE, upload) in five settings.
#include "platform/texture.h"

#include "data/file_read.h"
#include "engine/mipmap.h"
#include "engine/png.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>
#include <vector>

namespace {

// No picture of the game comes near this; a bigger file is no picture of ours.
constexpr size_t kMaxPictureFile = size_t{64} << 20;

std::string gProblem;

// The largest side the game uploads: what the driver takes, and never more than
// TEXTURE_MAX_SIDE, so a tiny hostile file cannot ask for gigabytes of pixels and mipmaps.
uint32_t LargestSide() {
  GLint driver = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driver);
  if (driver <= 0) return TEXTURE_MAX_SIDE;  // no context: the decoder's own limit still holds
  return static_cast<uint32_t>(driver) < TEXTURE_MAX_SIDE ? static_cast<uint32_t>(driver)
                                                          : TEXTURE_MAX_SIDE;
}

struct TextureRecipe {
  GLint internalFormat;
  GLint minFilter;
  GLint magFilter;
  bool mipmaps;
};

// Names, binds and sets up a new texture the way every loader does, before any pixel is known.
void BeginTexture(uint32_t& texture, const TextureRecipe& r) {
  GLuint name = 0;
  glGenTextures(1, &name);
  texture = name;
  glBindTexture(GL_TEXTURE_2D, name);
  glEnable(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, r.minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, r.magFilter);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

std::string TooLarge(uint32_t width, uint32_t height, uint32_t largest) {
  return "is " + std::to_string(width) + "x" + std::to_string(height) +
         " pixels; pictures may be at most " + std::to_string(largest) + " a side";
}

void DecodeWithin(DecodedPicture& picture, const std::string& path, uint32_t largest) {
  FreePicture(picture);
  picture.path = path;
  // Size and pixels come from the same bytes, so a file replaced in between cannot make the
  // upload read past the decoded picture.
  picture.problem = FileProblem(path, kMaxPictureFile);
  if (!picture.problem.empty()) return;
  const std::string file = ReadFileLimited(path, kMaxPictureFile);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(file.data());
  uint32_t width = 0, height = 0;
  if (PngGetSizeFromMemory(bytes, file.size(), width, height)) {
    // Refused from the header, before a byte is inflated.
    if (width > largest || height > largest) {
      picture.problem = TooLarge(width, height, largest);
      return;
    }
  }
  picture.pixels = DecodePng(bytes, file.size(), 3);  // R, G, B, A, bottom row first
  if (!picture.pixels) {
    picture.problem = PngLastError();
    return;
  }
  picture.width = width;
  picture.height = height;
}

// Uploads a decoded picture into the texture BeginTexture left bound.
int Upload(const DecodedPicture& picture, const TextureRecipe& r) {
  gProblem = picture.problem;
  if (!picture.pixels) return 0;
  // Decoded before the window knew its driver's limit: held to it now.
  const uint32_t largest = LargestSide();
  if (picture.width > largest || picture.height > largest) {
    gProblem = TooLarge(picture.width, picture.height, largest);
    return 0;
  }
  const GLsizei w = static_cast<GLsizei>(picture.width);
  const GLsizei h = static_cast<GLsizei>(picture.height);
  const bool ownLevels = IsPowerOfTwo(picture.width) && IsPowerOfTwo(picture.height);
  if (r.mipmaps && !ownLevels) {
    // GLU scales such a picture to a power of two first and uploads level 0 itself.
    if (gluBuild2DMipmaps(GL_TEXTURE_2D, r.internalFormat, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                          picture.pixels) == 0) {
      return 1;
    }
  }
  glTexImage2D(GL_TEXTURE_2D, 0, r.internalFormat, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.pixels);
  if (r.mipmaps && ownLevels) {
    // The levels gluBuild2DMipmaps would make, made here (or ahead, off this thread) faster.
    std::vector<MipLevel> made;
    const std::vector<MipLevel>* levels = &picture.mipmaps;
    if (levels->empty()) {
      made = MipmapLevels(picture.pixels, picture.width, picture.height);
      levels = &made;
    }
    GLint level = 0;
    for (const MipLevel& m : *levels) {
      glTexImage2D(GL_TEXTURE_2D, ++level, r.internalFormat, GLsizei(m.width), GLsizei(m.height),
                   0, GL_RGBA, GL_UNSIGNED_BYTE, m.rgba.data());
    }
  }
  return 1;
}

int LoadWith(uint32_t& texture, const std::string& path, const TextureRecipe& r) {
  BeginTexture(texture, r);
  DecodedPicture picture;
  DecodeWithin(picture, path, LargestSide());
  return Upload(picture, r);
}

int LoadWith(uint32_t& texture, const DecodedPicture& picture, const TextureRecipe& r) {
  BeginTexture(texture, r);
  return Upload(picture, r);
}

const TextureRecipe kRGB{GL_RGB, GL_NEAREST, GL_NEAREST, true};
const TextureRecipe kRGBA{GL_RGBA, GL_NEAREST, GL_NEAREST, false};
const TextureRecipe kRGBSmooth{GL_RGB, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, true};
const TextureRecipe kRGBASmooth{GL_RGBA, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, true};
const TextureRecipe kRGBAMipmapped{GL_RGBA, GL_NEAREST, GL_NEAREST, true};

}  // namespace

const std::string& TextureProblem() { return gProblem; }

DecodedPicture::~DecodedPicture() { FreePicture(*this); }

void DecodePicture(DecodedPicture& picture, const std::string& path) {
  DecodeWithin(picture, path, TEXTURE_MAX_SIDE);
}

void AddMipmaps(DecodedPicture& picture) {
  picture.mipmaps = MipmapLevels(picture.pixels, picture.width, picture.height);
}

void FreePicture(DecodedPicture& picture) {
  picture.mipmaps.clear();
  picture.mipmaps.shrink_to_fit();
  FreePng(picture.pixels);
  picture.pixels = nullptr;
  picture.width = picture.height = 0;
}

int LoadTextureRGB(uint32_t& texture, const DecodedPicture& picture) {
  return LoadWith(texture, picture, kRGB);
}
int LoadTextureRGBA(uint32_t& texture, const DecodedPicture& picture) {
  return LoadWith(texture, picture, kRGBA);
}

int LoadTextureRGB(uint32_t& texture, const std::string& path) {
  return LoadWith(texture, path, kRGB);
}
int LoadTextureRGBA(uint32_t& texture, const std::string& path) {
  return LoadWith(texture, path, kRGBA);
}
int LoadTextureRGBSmooth(uint32_t& texture, const std::string& path) {
  return LoadWith(texture, path, kRGBSmooth);
}
int LoadTextureRGBASmooth(uint32_t& texture, const std::string& path) {
  return LoadWith(texture, path, kRGBASmooth);
}
int LoadTextureRGBAMipmapped(uint32_t& texture, const std::string& path) {
  return LoadWith(texture, path, kRGBAMipmapped);
}
int LoadTexture(uint32_t& texture, const std::string& path) { return LoadTextureRGB(texture, path); }
int LoadTextureSmooth(uint32_t& texture, const std::string& path) {
  return LoadTextureRGBSmooth(texture, path);
}
int LoadTextureAlphaSmooth(uint32_t& texture, const std::string& path) {
  return LoadTextureRGBASmooth(texture, path);
}
