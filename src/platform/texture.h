// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files into OpenGL textures, with the filter and mipmap choices the game's pictures need.
//
// Interface: every loader generates a texture name into `texture`, binds it, enables
// GL_TEXTURE_2D, sets GL_REPEAT wrapping, its filters and GL_MODULATE (so the current colour tints
// and fades the picture), uploads the PNG and returns 1; when the PNG cannot be decoded it
// returns 0 and the new, empty texture stays bound. RGB variants drop the alpha channel.
// A picture with a side above TEXTURE_MAX_SIDE (or the driver's GL_MAX_TEXTURE_SIZE, if smaller)
// is refused from its header, before any pixel is decoded. `TextureProblem()` says why the last
// load returned 0 ("is missing", "is not a PNG file", "is 16384x16384 pixels; ...").
// Texture coordinate t = 0 is the bottom row of the picture. Nothing here deletes textures.
// `DecodePicture(picture, path)` does the reading and decoding alone, without GL, so it can run
// on another thread before the window exists (held to TEXTURE_MAX_SIDE; the driver's limit is
// applied at upload); the `LoadTextureRGB` / `LoadTextureRGBA` forms that take a decoded picture
// then upload it exactly as the path forms would, its `problem` becoming TextureProblem().
// `AddMipmaps(picture)` makes its mipmap levels ahead too (power-of-two pictures; others get
// theirs from GLU at upload). Mipmapped loaders make the levels of a power-of-two picture
// themselves, the same ones gluBuild2DMipmaps would, and leave other sizes to it.
//
//   LoadTextureRGB           GL_RGB   nearest / nearest            mipmaps
//   LoadTextureRGBA          GL_RGBA  nearest / nearest            no mipmaps
//   LoadTextureRGBSmooth     GL_RGB   linear-mipmap-linear / linear mipmaps
//   LoadTextureRGBASmooth    GL_RGBA  linear-mipmap-linear / linear mipmaps
//   LoadTextureRGBAMipmapped GL_RGBA  nearest / nearest            mipmaps
//   LoadTexture, LoadTextureSmooth, LoadTextureAlphaSmooth: the same as LoadTextureRGB,
//   LoadTextureRGBSmooth and LoadTextureRGBASmooth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/mipmap.h"

constexpr uint32_t TEXTURE_MAX_SIDE = 4096;

// Pixels ready for upload (RGBA, bottom row first), or null and why not.
struct DecodedPicture {
  std::string path;
  uint8_t* pixels = nullptr;
  uint32_t width = 0, height = 0;
  std::vector<MipLevel> mipmaps;  // levels 1 and on, when AddMipmaps made them
  std::string problem;

  DecodedPicture() = default;
  DecodedPicture(const DecodedPicture&) = delete;
  DecodedPicture& operator=(const DecodedPicture&) = delete;
  ~DecodedPicture();
};

const std::string& TextureProblem();
void DecodePicture(DecodedPicture& picture, const std::string& path);
void AddMipmaps(DecodedPicture& picture);
void FreePicture(DecodedPicture& picture);
int LoadTextureRGB(uint32_t& texture, const DecodedPicture& picture);
int LoadTextureRGBA(uint32_t& texture, const DecodedPicture& picture);
int LoadTextureRGB(uint32_t& texture, const std::string& path);
int LoadTextureRGBA(uint32_t& texture, const std::string& path);
int LoadTextureRGBSmooth(uint32_t& texture, const std::string& path);
int LoadTextureRGBASmooth(uint32_t& texture, const std::string& path);
int LoadTextureRGBAMipmapped(uint32_t& texture, const std::string& path);
int LoadTexture(uint32_t& texture, const std::string& path);
int LoadTextureSmooth(uint32_t& texture, const std::string& path);
int LoadTextureAlphaSmooth(uint32_t& texture, const std::string& path);
