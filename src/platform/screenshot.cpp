// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the finished frame as a PNG through libpng, beside the player's recorded hunts.
#include "platform/screenshot.h"

#include "data/file_write.h"
#include "engine/game_paths.h"
#include "platform/window.h"

#include <GL/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Set by AskForScreenshot. TakeAskedScreenshot clears it before doing any work, so one request
// gives exactly one attempt, even if that attempt fails.
bool gAsked = false;

// Bigger than any framebuffer a display gives; keeps the byte count far from wrapping.
constexpr uint32_t kMaxSide = 32768;

// This is libpng's write callback: it appends each encoded chunk to the std::string that Encode
// registered as the io pointer.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Output goes to memory, so there is nothing to flush.
void NoFlush(png_structp) {}

// libpng reports errors by longjmp, so this frame holds nothing that needs destroying.
bool Encode(std::string* out, uint32_t width, uint32_t height, png_bytepp rows) {
  // The null error handlers leave libpng's default handling in place, which longjmps back to the
  // setjmp below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns nonzero when libpng jumps back after an error, so this one cleanup serves both
  // a missing info struct and any later failure.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendBytes, NoFlush);
  // The image is 8 bits per channel RGB, matching the three bytes per pixel the rows hold.
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace

std::string EncodePngRgb(uint32_t width, uint32_t height, const uint8_t* rgb) {
  // A zero side or null data gives "", the same empty result callers test for failure.
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || !rgb) return "";
  std::vector<png_bytep> rows(height);
  for (uint32_t y = 0; y < height; ++y)
    rows[y] = const_cast<png_bytep>(rgb + static_cast<size_t>(y) * width * 3);
  std::string out;
  if (!Encode(&out, width, height, rows.data())) return "";
  return out;
}

std::string ScreenshotName(const std::tm& when) {
  char name[64];
  std::strftime(name, sizeof name, "ghoulmarch-%Y-%m-%d_%H-%M-%S", &when);
  return name;
}

void AskForScreenshot() { gAsked = true; }

void TakeAskedScreenshot() {
  if (!gAsked) return;
  gAsked = false;
  GLFWwindow* window = GameWindow();
  if (!window) return;
  int w = 0, h = 0;
  // The framebuffer size is in pixels, which can differ from the window's size in screen
  // coordinates.
  glfwGetFramebufferSize(window, &w, &h);
  if (w <= 0 || h <= 0 || static_cast<uint32_t>(w) > kMaxSide || static_cast<uint32_t>(h) > kMaxSide)
    return;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3);
  // Alignment 1 keeps each row at exactly w * 3 bytes. With the default of 4, a width of 641 would
  // give 1924-byte rows instead of 1923.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // This runs before the swap, so the finished frame is still in the back buffer.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL gives the bottom row first; a picture file starts at the top.
  const size_t row = static_cast<size_t>(w) * 3;
  std::vector<uint8_t> line(row);
  // This swaps row y with row h - 1 - y. For h = 5 it swaps 0 with 4 and 1 with 3, and the middle
  // row stays where it is.
  for (int y = 0; y < h / 2; ++y) {
    uint8_t* a = &pixels[static_cast<size_t>(y) * row];
    uint8_t* b = &pixels[static_cast<size_t>(h - 1 - y) * row];
    std::memcpy(line.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, line.data(), row);
  }

  std::string why;
  if (!MakePlayerFilesFolder(why)) {
    std::fprintf(stderr, "ghoulmarch: screenshot not saved: %s\n", why.c_str());
    return;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string base = PlayerFilesFolder() + "/" + ScreenshotName(local);
  std::string path = base + ".png";
  // Names are tried as base.png, then base-2.png up to base-999.png. If all of them are taken,
  // path is left at the -999 name.
  for (int n = 2; Exists(path) && n < 1000; ++n) path = base + "-" + std::to_string(n) + ".png";
  const std::string bytes =
      EncodePngRgb(static_cast<uint32_t>(w), static_cast<uint32_t>(h), pixels.data());
  // Checking Exists again refuses to overwrite when every numbered name was already taken.
  if (bytes.empty() || Exists(path) || !WriteFileReplacing(path, bytes)) {
    std::fprintf(stderr, "ghoulmarch: screenshot not saved: cannot write \"%s\"\n", path.c_str());
    return;
  }
  std::fprintf(stderr, "ghoulmarch: screenshot saved to %s\n", path.c_str());
}
