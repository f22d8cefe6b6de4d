// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes each benchmark image to RGBA8 with our decoder, libpng, stb_image and libspng, plus
// libdeflate's inflate alone on the same image data, and that inflate plus writing a fresh
// picture once (the floor for any decoder), and prints our time as a ratio of each.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <png.h>
#include <spng.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/png.h"
#include "interleaved_args.h"

namespace {

namespace fs = std::filesystem;

struct BenchImage {
  std::string name;
  std::vector<uint8_t> file;
  std::vector<uint8_t> idat;  // the IDAT payloads joined, as our decoder inflates them
  uint32_t inflatedSize = 0;
  size_t rgbaSize = 0;  // bytes of the decoded picture, 4 per pixel
};

std::vector<BenchImage>& Images() {
  static std::vector<BenchImage> images;
  return images;
}

bool PrepareImage(const fs::path& path, BenchImage& image) {
  std::ifstream in(path, std::ios::binary);
  image.name = path.stem().string();
  image.file.assign(std::istreambuf_iterator<char>(in), {});
  PngDecoder png;
  png.fileData = image.file.data();
  png.fileSize = uint32_t(image.file.size());
  PngParse(png);
  const bool ok = png.valid != 0;
  image.inflatedSize = png.imageDataSize;
  image.rgbaSize = size_t(png.width) * png.height * 4;
  for (const PngChunk& chunk : png.chunks) {
    if (std::memcmp(chunk.type, "IDAT", 4) == 0) {
      image.idat.insert(image.idat.end(), chunk.data, chunk.data + chunk.length);
    }
  }
  PngRelease(png);
  return ok;
}

void BM_Ours(benchmark::State& state, const BenchImage* image) {
  for (auto _ : state) {
    uint8_t* pixels = DecodePng(image->file.data(), image->file.size(), 3);
    if (!pixels) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(pixels);
    FreePng(pixels);
  }
}

struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  MemoryReader* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (reader->size - reader->at < length) png_error(png, "read past end");
  std::memcpy(out, reader->data + reader->at, length);
  reader->at += length;
}

// libpng with the transforms that give RGBA8: expand, strip 16 to 8, grey to RGB, filler alpha.
uint8_t* DecodeLibpng(const BenchImage& image) {
  MemoryReader reader{image.file.data(), image.file.size(), 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  uint8_t* volatile pixels = nullptr;
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);
    std::free(pixels);
    return nullptr;
  }
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  pixels = static_cast<uint8_t*>(std::malloc(size_t(width) * height * 4));
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + size_t(y) * width * 4;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::free(rows);
  return pixels;
}

void BM_Libpng(benchmark::State& state, const BenchImage* image) {
  for (auto _ : state) {
    uint8_t* pixels = DecodeLibpng(*image);
    if (!pixels) state.SkipWithError("libpng failed");
    benchmark::DoNotOptimize(pixels);
    std::free(pixels);
  }
}

void BM_Stb(benchmark::State& state, const BenchImage* image) {
  for (auto _ : state) {
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(image->file.data(), int(image->file.size()), &w, &h, &n, 4);
    if (!pixels) state.SkipWithError("stb_image failed");
    benchmark::DoNotOptimize(pixels);
    stbi_image_free(pixels);
  }
}

void BM_Spng(benchmark::State& state, const BenchImage* image) {
  for (auto _ : state) {
    spng_ctx* ctx = spng_ctx_new(0);
    size_t size = 0;
    uint8_t* pixels = nullptr;
    if (ctx && spng_set_png_buffer(ctx, image->file.data(), image->file.size()) == 0 &&
        spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0) {
      pixels = static_cast<uint8_t*>(std::malloc(size));
      if (pixels && spng_decode_image(ctx, pixels, size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) {
        std::free(pixels);
        pixels = nullptr;
      }
    }
    spng_ctx_free(ctx);
    if (!pixels) state.SkipWithError("libspng failed");
    benchmark::DoNotOptimize(pixels);
    std::free(pixels);
  }
}

// libdeflate's inflate of the image data alone, into a buffer made beforehand, with a
// decompressor made beforehand (ours keeps one per thread); with `writePicture`, also a fresh
// picture of the image's RGBA size taken from the allocator and every byte of it written once.
void InflateOnly(benchmark::State& state, const BenchImage* image, bool writePicture) {
  std::vector<uint8_t> out(image->inflatedSize);
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  for (auto _ : state) {
    if (libdeflate_zlib_decompress(d, image->idat.data(), image->idat.size(), out.data(),
                                   out.size(), nullptr) != LIBDEFLATE_SUCCESS) {
      state.SkipWithError("inflate failed");
    }
    benchmark::DoNotOptimize(out.data());
    if (!writePicture) continue;
    uint8_t* pixels = static_cast<uint8_t*>(std::malloc(image->rgbaSize));
    if (!pixels) state.SkipWithError("out of memory");
    if (pixels) std::memset(pixels, 0xFF, image->rgbaSize);
    benchmark::DoNotOptimize(pixels);
    std::free(pixels);
  }
  libdeflate_free_decompressor(d);
}

// The part of any decode our decoder cannot make faster.
void BM_Inflate(benchmark::State& state, const BenchImage* image) {
  InflateOnly(state, image, false);
}

// Below which no decoder can go: the inflate, and the picture written once, as a decode must.
void BM_Floor(benchmark::State& state, const BenchImage* image) {
  InflateOnly(state, image, true);
}

struct Decoder {
  const char* name;
  void (*run)(benchmark::State&, const BenchImage*);
};
const Decoder kDecoders[] = {{"ours", BM_Ours},      {"libpng", BM_Libpng}, {"stb_image", BM_Stb},
                             {"libspng", BM_Spng}, {"inflate", BM_Inflate},
                             {"floor", BM_Floor}};

// Prints the usual console lines, then one table with every image's times and our ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const std::string name = run.benchmark_name();
      const size_t slash = name.find('/');
      if (slash == std::string::npos) continue;
      // Milliseconds of CPU time per decode, the best of any repetitions: other processes on a
      // shared machine only ever make a run slower.
      const double ms = run.cpu_accumulated_time * 1e3 / double(run.iterations);
      double& best = times_[name.substr(slash + 1)][name.substr(0, slash)];
      if (best == 0 || ms < best) best = ms;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nbest CPU ms per decode to RGBA8, and ours as a ratio of each\n");
    std::printf("%-46s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n", "image", "ours", "libpng",
                "stb", "spng", "inflate", "floor", "/libpng", "/stb", "/spng", "/inflate",
                "/floor");
    auto ratio = [](double ours, double other) { return other > 0 ? ours / other : 0.0; };
    for (const BenchImage& image : Images()) {
      if (times_.find(image.name) == times_.end()) continue;  // filtered out of this run
      auto& t = times_[image.name];
      const double ours = t["ours"];
      std::printf("%-46s %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %8.2f %8.2f %8.2f %8.2f %8.2f\n",
                  image.name.c_str(), ours, t["libpng"], t["stb_image"], t["libspng"],
                  t["inflate"], t["floor"], ratio(ours, t["libpng"]), ratio(ours, t["stb_image"]),
                  ratio(ours, t["libspng"]), ratio(ours, t["inflate"]), ratio(ours, t["floor"]));
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  const fs::path dir = fs::path(GM_BENCH_IMAGES);
  std::vector<fs::path> paths;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (entry.path().extension() == ".png") paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  Images().reserve(paths.size());
  for (const fs::path& path : paths) {
    BenchImage image;
    if (!PrepareImage(path, image)) {
      std::fprintf(stderr, "bench_png: our decoder refuses %s\n", path.c_str());
      continue;
    }
    Images().push_back(std::move(image));
  }
  if (Images().empty()) {
    std::fprintf(stderr, "bench_png: no images in %s\n", dir.c_str());
    return 1;
  }
  for (const BenchImage& image : Images()) {
    for (const Decoder& decoder : kDecoders) {
      benchmark::RegisterBenchmark((std::string(decoder.name) + "/" + image.name).c_str(),
                                   decoder.run, &image);
    }
  }
  // Each decoder's repetitions are spread among the others' in a random order and the table takes
  // the best of them, so no decoder's figure comes from one lucky or unlucky stretch of time and
  // no ratio can fall below what the decode contains (ours includes the inflate and the floor).
  std::vector<char*> args = InterleavedArgs(argc, argv, 10);
  int count = static_cast<int>(args.size());
  char minTime[] = "--benchmark_min_time=0.05";
  args.insert(args.begin() + 1, minTime);
  ++count;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
