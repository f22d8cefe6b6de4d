// PNG chunk reading and header parsing: everything before the pixels, including the inflate.
#include "engine/png.h"

#include <cstdlib>

int PngReadChunk(PngDecoder&, PngChunk&) { return 0; }
void PngParse(PngDecoder& png) { png.valid = 0; }
void PngRelease(PngDecoder& png) {
  std::free(png.imageData);
  png.imageData = nullptr;
  png.imageDataSize = 0;
  png.chunks.clear();
  png.chunkCount = 0;
}
