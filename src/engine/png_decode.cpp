// SPDX-License-Identifier: GPL-3.0-or-later
// PNG pixel stage: unfiltering each pass's rows and writing them in one of three layouts.
#include "engine/png.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

namespace {

// Widest image format 1 can describe: its header keeps the width in 13 bits.
constexpr uint32_t kFormat1MaxWidth = 8191;

// Samples of 8 bits and less (grey and palette) go through a table already in output byte order.
struct RowSource {
  uint8_t lut[256][4];
  uint8_t bitDepth;
  uint16_t greyKey;
  uint16_t rgbKey[3];
};

// A converter turns `count` pixels of one unfiltered row into 4-byte pixels at `dst`; it is
// chosen once per image so the per-pixel loops carry no colour-type switch.
using RowConverter = void (*)(const RowSource&, const uint8_t*, uint8_t*, uint32_t);

// Formats 1 and 2 hold the word A<<24 | R<<16 | G<<8 | B little-endian, i.e. bytes B, G, R, A;
// format 3 holds bytes R, G, B, A. kSwap picks the former.
template <bool kSwap>
inline void Put(uint8_t* d, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  d[0] = kSwap ? b : r;
  d[1] = g;
  d[2] = kSwap ? r : b;
  d[3] = a;
}

void ConvertIndexed(const RowSource& s, const uint8_t* src, uint8_t* dst, uint32_t count) {
  if (s.bitDepth == 8) {
    uint32_t x = 0;
#if defined(__SSE2__)
    // Four table words per 16-byte store, put together in registers: gathering them through
    // a stack copy stalls every store on a failed store-to-load forward.
    auto word = [&s](uint8_t v) {
      uint32_t w;
      std::memcpy(&w, s.lut[v], 4);
      return _mm_cvtsi32_si128(int(w));
    };
    for (; x + 4 <= count; x += 4) {
      const __m128i low = _mm_unpacklo_epi32(word(src[x]), word(src[x + 1]));
      const __m128i high = _mm_unpacklo_epi32(word(src[x + 2]), word(src[x + 3]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * x), _mm_unpacklo_epi64(low, high));
    }
#endif
    for (; x < count; ++x) std::memcpy(dst + 4 * x, s.lut[src[x]], 4);
    return;
  }
  // Samples sit most significant first; padding bits past `count` give no pixels.
  const unsigned depth = s.bitDepth;
  const unsigned perByte = 8 / depth;
  const unsigned mask = (1u << depth) - 1;
  uint32_t x = 0;
  for (uint32_t i = 0; x < count; ++i) {
    const unsigned byte = src[i];
    for (unsigned k = 0; k < perByte && x < count; ++k, ++x) {
      const unsigned v = (byte >> (8 - depth * (k + 1))) & mask;
      std::memcpy(dst + 4 * x, s.lut[v], 4);
    }
  }
}

template <bool kKey>
void ConvertGrey16(const RowSource& s, const uint8_t* src, uint8_t* dst, uint32_t count) {
  for (uint32_t x = 0; x < count; ++x, src += 2, dst += 4) {
    const uint8_t a = (kKey && ((src[0] << 8) | src[1]) == s.greyKey) ? 0 : 255;
    Put<false>(dst, src[0], src[0], src[0], a);
  }
}

template <int kStep>
void ConvertGreyAlpha(const RowSource&, const uint8_t* src, uint8_t* dst, uint32_t count) {
  for (uint32_t x = 0; x < count; ++x, src += 2 * kStep, dst += 4) {
    Put<false>(dst, src[0], src[0], src[0], src[kStep]);
  }
}

#if defined(__x86_64__) && defined(__GNUC__)
// Four pixels per 16-byte load and one byte shuffle, on processors with SSSE3 (nearly all that
// run this game; the check is made once). `key` is the tRNS colour as a word in input byte
// order, or above 0xFFFFFF when no pixel can match it. Returns the pixels done; it stops six
// before the row's end so that no load reads past the row.
__attribute__((target("ssse3"))) uint32_t ExpandRgbSsse3(const uint8_t* src, uint8_t* dst,
                                                           uint32_t count, bool swap,
                                                           uint32_t key) {
  const __m128i order = swap ? _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1)
                             : _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i plain = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
  const __m128i keyWord = _mm_set1_epi32(int(key));
  const bool keyed = key <= 0xFFFFFFu;
  uint32_t x = 0;
  for (; x + 6 <= count; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * size_t(x)));
    __m128i a = alpha;
    if (keyed) a = _mm_andnot_si128(_mm_cmpeq_epi32(_mm_shuffle_epi8(v, plain), keyWord), alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * size_t(x)),
                     _mm_or_si128(_mm_shuffle_epi8(v, order), a));
  }
  return x;
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

template <bool kSwap, bool kKey>
void ConvertRgb8(const RowSource& s, const uint8_t* src, uint8_t* dst, uint32_t count) {
  uint32_t x = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // Whole-word loads: the fourth byte read belongs to the next pixel and is replaced by alpha,
  // so every pixel but the last goes through one load and one store.
  const uint32_t key = uint32_t(s.rgbKey[0]) | uint32_t(s.rgbKey[1]) << 8 |
                       uint32_t(s.rgbKey[2]) << 16;
  const bool keyFits = s.rgbKey[0] < 256 && s.rgbKey[1] < 256 && s.rgbKey[2] < 256;
#if defined(__x86_64__) && defined(__GNUC__)
  if (HasSsse3()) {
    x = ExpandRgbSsse3(src, dst, count, kSwap, kKey && keyFits ? key : 0xFFFFFFFFu);
    src += 3 * size_t(x);
    dst += 4 * size_t(x);
  }
#endif
  for (; x + 1 < count; ++x, src += 3, dst += 4) {
    uint32_t v;
    std::memcpy(&v, src, 4);
    v &= 0x00FFFFFFu;
    const uint32_t alpha = (kKey && keyFits && v == key) ? 0 : 0xFF000000u;
    if (kSwap) v = (v & 0x0000FF00u) | (v >> 16) | ((v & 0xFFu) << 16);
    v |= alpha;
    std::memcpy(dst, &v, 4);
  }
#endif
  for (; x < count; ++x, src += 3, dst += 4) {
    const uint8_t r = src[0], g = src[1], b = src[2];
    const uint8_t a = (kKey && r == s.rgbKey[0] && g == s.rgbKey[1] && b == s.rgbKey[2]) ? 0 : 255;
    Put<kSwap>(dst, r, g, b, a);
  }
}

template <bool kSwap, bool kKey>
void ConvertRgb16(const RowSource& s, const uint8_t* src, uint8_t* dst, uint32_t count) {
  for (uint32_t x = 0; x < count; ++x, src += 6, dst += 4) {
    const bool key = kKey && ((src[0] << 8) | src[1]) == s.rgbKey[0] &&
                     ((src[2] << 8) | src[3]) == s.rgbKey[1] &&
                     ((src[4] << 8) | src[5]) == s.rgbKey[2];
    Put<kSwap>(dst, src[0], src[2], src[4], key ? 0 : 255);
  }
}

template <bool kSwap>
void ConvertRgba8(const RowSource&, const uint8_t* src, uint8_t* dst, uint32_t count) {
  if (!kSwap) {
    std::memcpy(dst, src, size_t(count) * 4);
    return;
  }
  for (uint32_t x = 0; x < count; ++x, src += 4, dst += 4) {
    Put<kSwap>(dst, src[0], src[1], src[2], src[3]);
  }
}

template <bool kSwap>
void ConvertRgba16(const RowSource&, const uint8_t* src, uint8_t* dst, uint32_t count) {
  for (uint32_t x = 0; x < count; ++x, src += 8, dst += 4) {
    Put<kSwap>(dst, src[0], src[2], src[4], src[6]);
  }
}

template <bool kSwap>
void FillLookup(const PngDecoder& png, RowSource& s) {
  std::memset(s.lut, 0, sizeof s.lut);
  const bool keyed = png.hasTransparency != 0;
  if (png.colourType == 3) {
    // Indexes past the palette read as black, as the zero-filled palette gives.
    for (unsigned v = 0; v < 256; ++v) {
      Put<kSwap>(s.lut[v], png.palette[v][0], png.palette[v][1], png.palette[v][2],
                 keyed ? png.paletteAlpha[v] : 255);
    }
    return;
  }
  const unsigned maxValue = (1u << png.bitDepth) - 1;
  const unsigned scale = 255 / maxValue;
  for (unsigned v = 0; v <= maxValue; ++v) {
    const uint8_t grey = uint8_t(v * scale);
    Put<kSwap>(s.lut[v], grey, grey, grey, (keyed && v == png.greyKey) ? 0 : 255);
  }
}

template <bool kSwap>
RowConverter PickConverter(const PngDecoder& png, RowSource& s) {
  const bool keyed = png.hasTransparency != 0;
  const bool wide = png.bitDepth == 16;
  switch (png.colourType) {
    case 0:
      if (wide) return keyed ? ConvertGrey16<true> : ConvertGrey16<false>;
      FillLookup<kSwap>(png, s);
      return ConvertIndexed;
    case 3:
      FillLookup<kSwap>(png, s);
      return ConvertIndexed;
    case 4:
      return wide ? ConvertGreyAlpha<2> : ConvertGreyAlpha<1>;
    case 2:
      if (wide) return keyed ? ConvertRgb16<kSwap, true> : ConvertRgb16<kSwap, false>;
      return keyed ? ConvertRgb8<kSwap, true> : ConvertRgb8<kSwap, false>;
    case 6:
      return wide ? ConvertRgba16<kSwap> : ConvertRgba8<kSwap>;
    default:
      return nullptr;
  }
}

void PutLe16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

uint8_t* PngDecode(PngDecoder& png, int format) {
  if (!png.valid || !png.imageData) return nullptr;  // PngParse has said why
  PngSetError("has image data that cannot be decoded (a bad filter type)");
  if (format < 1 || format > 3) return nullptr;
  const uint32_t width = png.width;
  const uint32_t height = png.height;
  if (width == 0 || height == 0 || width > PNG_MAX_SIDE || height > PNG_MAX_SIDE) return nullptr;
  if (format == 1 && width > kFormat1MaxWidth) return nullptr;

  PngPass passes[7];
  const int passCount = PngPasses(png, passes);
  uint64_t needed = 0;
  uint64_t widestRow = 0;
  for (int p = 0; p < passCount; ++p) {
    needed += passes[p].rowBytes * passes[p].rows;
    if (passes[p].rowBytes > widestRow) widestRow = passes[p].rowBytes;
  }
  if (needed != png.imageDataSize) return nullptr;

  // Under PNG_MAX_SIDE all of these stay below 2^31.
  const uint64_t pitch = format == 2 ? (uint64_t(width) * 4 + 31) / 32 * 32 : uint64_t(width) * 4;
  const uint64_t header = format == 1 ? 4 : format == 2 ? 32 : 0;
  // The passes write every pixel, so only the bytes no pixel covers (format 2's row padding)
  // are zeroed here; the buffer reads as zero-filled without a pass over all of it.
  uint8_t* out = PngAllocate(size_t(header + pitch * height));
  if (!out) return nullptr;
  if (format == 1) {
    PutLe16(out, width * 8 + 4);
    PutLe16(out + 2, height);
  } else if (format == 2) {
    const uint32_t words[8] = {7, 4, width, height, uint32_t(pitch), 0, 0, 0};
    for (int i = 0; i < 8; ++i) PutLe32(out + 4 * i, words[i]);
    const size_t padding = size_t(pitch) - size_t(width) * 4;
    if (padding > 0) {
      for (uint32_t y = 0; y < height; ++y) {
        std::memset(out + 32 + y * pitch + size_t(width) * 4, 0, padding);
      }
    }
  }

  RowSource source;
  source.bitDepth = png.bitDepth;
  source.greyKey = png.greyKey;
  std::memcpy(source.rgbKey, png.rgbKey, sizeof source.rgbKey);
  const RowConverter convert = format == 3 ? PickConverter<false>(png, source)
                                           : PickConverter<true>(png, source);
  // The previous row of a pass's first row is all zeros; interlaced rows are converted into a
  // scratch row and then spread over the image with the pass's step.
  std::vector<uint8_t> zeros(size_t(widestRow), 0);
  std::vector<uint8_t> scratch(png.interlace ? size_t(width) * 4 : 0);
  if (!convert) {
    std::free(out);
    return nullptr;
  }

  // The inflated data is spent by this call: a second one gives null.
  uint8_t* data = png.imageData;
  png.valid = 0;
  const uint32_t bpp = png.bytesPerPixel;
  // 8-bit RGBA into format 3 is the one layout where an unfiltered row already is the picture's
  // row, so those rows are unfiltered straight into it. The others are unfiltered into two
  // blocks of eight rows taking turns (the previous block holds the row above), small enough to
  // stay in cache while they are converted, instead of back over the whole inflated image.
  const bool direct = format == 3 && png.colourType == 6 && png.bitDepth == 8 && !png.interlace;
  // Converts one unfiltered row of a pass into picture row y (spread with the pass's step).
  auto place = [&](const uint8_t* row, const PngPass& pass, uint64_t y) {
    uint8_t* dst = format == 3 ? out + (height - 1 - y) * pitch : out + header + y * pitch;
    if (!png.interlace) {
      convert(source, row, dst, pass.width);
      return;
    }
    convert(source, row, scratch.data(), pass.width);
    uint8_t* at = dst + size_t(pass.xStart) * 4;
    const size_t step = size_t(pass.xStep) * 4;
    for (uint32_t x = 0; x < pass.width; ++x, at += step) {
      std::memcpy(at, scratch.data() + size_t(x) * 4, 4);
    }
  };
  constexpr uint32_t kGroup = 8;  // rows unfiltered together (the widest wavefront's count)
  std::vector<uint8_t> blocks(direct ? 0 : size_t(widestRow) * 2 * kGroup);
  for (int p = 0; p < passCount; ++p) {
    const PngPass& pass = passes[p];
    if (pass.width == 0) continue;
    const size_t rowBytes = size_t(pass.rowBytes);
    const size_t length = rowBytes - 1;
    const uint8_t* prev = zeros.data();
    for (uint32_t r = 0; r < pass.rows;) {
      const uint32_t count = pass.rows - r < kGroup ? pass.rows - r : kGroup;
      uint8_t* block = blocks.data() + (r / kGroup % 2) * kGroup * length;
      ptrdiff_t stride = ptrdiff_t(length);
      bool plain = !direct;  // rows stored unfiltered (palette pictures mostly) need no copy
      for (uint32_t k = 0; k < count && plain; ++k) plain = data[k * rowBytes] == 0;
      if (direct) {
        block = out + (height - 1 - r) * pitch;
        stride = -ptrdiff_t(pitch);
      } else if (plain) {
        block = data + 1;  // read, not written
        stride = ptrdiff_t(rowBytes);
      }
      if (!plain && !PngUnfilterRows(data, rowBytes, block, stride, count, prev, uint32_t(bpp))) {
        std::free(out);
        return nullptr;
      }
      data += count * rowBytes;
      prev = block + ptrdiff_t(count - 1) * stride;
      if (!direct) {
        for (uint32_t k = 0; k < count; ++k) {
          place(block + ptrdiff_t(k) * stride, pass, pass.yStart + uint64_t(r + k) * pass.yStep);
        }
      }
      r += count;
    }
  }
  PngSetError("");
  return out;
}
