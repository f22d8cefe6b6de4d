// SPDX-License-Identifier: GPL-3.0-or-later
// PNG entry points: size queries, file loading and the parse / decode / release sequence.
#include "engine/png.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// The eight bytes every PNG file opens with; both the size query and DecodePng compare a file's
// first eight bytes against them.
const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// Reads four bytes most significant first, the byte order PNG uses for every integer.
uint32_t ReadBe32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Per thread, so a failure on one thread does not overwrite another's reason; only the pointer is
// kept, not a copy of the text.
thread_local const char* gLastError = "";

}  // namespace

const char* PngLastError() { return gLastError; }
// Null is stored as "", so PngLastError never returns null.
void PngSetError(const char* reason) { gLastError = reason ? reason : ""; }

int PngGetSize(const std::string& path, uint32_t& width, uint32_t& height) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return 0;
  uint8_t head[24];
  if (std::fread(head, 1, sizeof head, file.get()) != sizeof head) return 0;
  return PngGetSizeFromMemory(head, sizeof head, width, height);
}

int PngGetSizeFromMemory(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height) {
  // The size is taken along so a short buffer is refused instead of read past.
  if (!bytes || size < 24) return 0;
  for (int i = 0; i < 8; ++i) {
    if (bytes[i] != kSignature[i]) return 0;
  }
  // After the 8-byte signature come IHDR's length and type (4 bytes each), so its width sits at
  // offset 16 and its height at 20.
  width = ReadBe32(bytes + 16);
  height = ReadBe32(bytes + 20);
  return -1;
}

uint8_t* LoadPng(const std::string& path, int format) {
  // Set first so every early return below reports it; DecodePng overwrites it once the bytes are
  // in memory.
  PngSetError("cannot be read");
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return nullptr;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return nullptr;
  long size = std::ftell(file.get());
  // Files beyond 4 GiB cannot be PNG images we would decode (offsets are 32-bit).
  if (size <= 0 || uint64_t(size) > 0xFFFFFFFFu) return nullptr;
  if (std::fseek(file.get(), 0, SEEK_SET) != 0) return nullptr;
  uint8_t* data = static_cast<uint8_t*>(std::malloc(size_t(size)));
  if (!data) return nullptr;
  uint8_t* pixels = nullptr;
  if (std::fread(data, 1, size_t(size), file.get()) == size_t(size)) {
    pixels = DecodePng(data, size_t(size), format);
  }
  // The decoder only points into `data` and its pixels are a separate buffer, so `data` can go
  // once decoding returns.
  std::free(data);
  return pixels;
}

uint8_t* DecodePng(const uint8_t* data, size_t size, int format) {
  if (!data || size < 49 || size > 0xFFFFFFFFu) {
    // A buffer of at least eight bytes with the wrong signature, such as a 20-byte text file, gets
    // "is not a PNG file"; any other refusal here gets the length message.
    PngSetError(data && size >= 8 && std::memcmp(data, kSignature, 8) != 0
                    ? "is not a PNG file"
                    : "is too short or too long to be a PNG file");
    return nullptr;
  }
  PngDecoder png;
  png.fileData = data;
  png.fileSize = uint32_t(size);
  // PngRelease runs whether or not decoding succeeded, so a failed decode still frees what
  // PngParse allocated.
  PngParse(png);
  uint8_t* pixels = PngDecode(png, format);
  PngRelease(png);
  return pixels;
}

uint8_t* PngAllocate(size_t size) {
  uint8_t* p = static_cast<uint8_t*>(std::malloc(size));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only the whole 2 MiB pages inside the buffer; a refusal just leaves normal pages.
  constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
  if (p && size >= 2 * kHugePage) {
    // Rounds the start up and the end down to 2 MiB boundaries: at 0x1000 with 5 MiB, begin is
    // 0x200000 and end 0x400000, one page advised.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + size) & ~(kHugePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
#endif
  return p;
}

void FreePng(uint8_t* pixels) { std::free(pixels); }
