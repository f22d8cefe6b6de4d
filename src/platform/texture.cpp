// Texture loaders: one recipe (name, wrap, filters, GL_MODULATE, upload) in five settings.
#include "platform/texture.h"

#include "engine/png.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <vector>

namespace {

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  return bytes;
}

struct TextureRecipe {
  GLint internalFormat;
  GLint minFilter;
  GLint magFilter;
  bool mipmaps;
};

int LoadWith(uint32_t& texture, const std::string& path, const TextureRecipe& r) {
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

  // Size and pixels come from the same bytes, so a file replaced in between cannot make the
  // upload read past the decoded picture.
  const std::vector<uint8_t> file = ReadFileBytes(path);
  uint32_t width = 0, height = 0;
  PngGetSizeFromMemory(file.data(), file.size(), width, height);
  uint8_t* pixels = DecodePng(file.data(), file.size(), 3);  // R, G, B, A, bottom row first
  if (!pixels) return 0;
  const GLsizei w = static_cast<GLsizei>(width), h = static_cast<GLsizei>(height);
  glTexImage2D(GL_TEXTURE_2D, 0, r.internalFormat, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (r.mipmaps) {
    gluBuild2DMipmaps(GL_TEXTURE_2D, r.internalFormat, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  FreePng(pixels);
  return 1;
}

const TextureRecipe kRGB{GL_RGB, GL_NEAREST, GL_NEAREST, true};
const TextureRecipe kRGBA{GL_RGBA, GL_NEAREST, GL_NEAREST, false};
const TextureRecipe kRGBSmooth{GL_RGB, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, true};
const TextureRecipe kRGBASmooth{GL_RGBA, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, true};
const TextureRecipe kRGBAMipmapped{GL_RGBA, GL_NEAREST, GL_NEAREST, true};

}  // namespace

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
