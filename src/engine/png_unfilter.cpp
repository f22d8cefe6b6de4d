// SPDX-License-Identifier: GPL-3.0-or-later
// PNG row unfiltering (None, Sub, Up, Average, Paeth), with SSE2 paths for 3- and 4-byte pixels.
// Each kernel reads a filtered row `in` and writes the unfiltered one to `out`; the two may be
// the same bytes (unfiltering in place), but never the row above, `prev`.
#include "engine/png.h"
#include "engine/png_unfilter_wide.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

void UnfilterNone(const uint8_t* in, uint8_t* out, size_t length) {
  if (out != in) std::memcpy(out, in, length);
}

void UnfilterSub(const uint8_t* in, uint8_t* out, size_t length, size_t bpp) {
  const size_t head = length < bpp ? length : bpp;
  for (size_t i = 0; i < head; ++i) out[i] = in[i];
  for (size_t i = bpp; i < length; ++i) out[i] = uint8_t(in[i] + out[i - bpp]);
}

void UnfilterUp(const uint8_t* in, uint8_t* out, const uint8_t* __restrict prev, size_t length) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= length; i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(x, b));
  }
#endif
  for (; i < length; ++i) out[i] = uint8_t(in[i] + prev[i]);
}

// The pixel size is a template argument so the inner loops see constant offsets.
template <size_t kBpp>
void UnfilterAverage(const uint8_t* in, uint8_t* out, const uint8_t* __restrict prev,
                     size_t length) {
  const size_t head = length < kBpp ? length : kBpp;
  for (size_t i = 0; i < head; ++i) out[i] = uint8_t(in[i] + (prev[i] >> 1));
  for (size_t i = kBpp; i < length; ++i) {
    out[i] = uint8_t(in[i] + ((out[i - kBpp] + prev[i]) >> 1));
  }
}

inline uint8_t Paeth(int a, int b, int c) {
  int pa = std::abs(b - c);
  int pb = std::abs(a - c);
  const int pc = std::abs(a + b - 2 * c);
  // Ties prefer the left byte, then the one above.
  if (pb < pa) {
    pa = pb;
    a = b;
  }
  return uint8_t(pc < pa ? c : a);
}

template <size_t kBpp>
void UnfilterPaeth(const uint8_t* in, uint8_t* out, const uint8_t* __restrict prev,
                   size_t length) {
  const size_t head = length < kBpp ? length : kBpp;
  for (size_t i = 0; i < head; ++i) out[i] = uint8_t(in[i] + prev[i]);
  for (size_t i = kBpp; i < length; ++i) {
    out[i] = uint8_t(in[i] + Paeth(out[i - kBpp], prev[i], prev[i - kBpp]));
  }
}

#if defined(__SSE2__)
// One pixel at a time in the low lanes of a register. Three-byte pixels are put together from
// byte loads and stored as two writes: going through a 4-byte stack copy instead stalls every
// pixel on a failed store-to-load forward.
template <size_t kBpp>
inline __m128i LoadPixel(const uint8_t* p) {
  if (kBpp == 4) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(int(v));
  }
  uint16_t low;
  std::memcpy(&low, p, 2);
  return _mm_cvtsi32_si128(int(uint32_t(low) | uint32_t(p[2]) << 16));
}

template <size_t kBpp>
inline void StorePixel(uint8_t* p, __m128i x) {
  const uint32_t v = uint32_t(_mm_cvtsi128_si32(x));
  if (kBpp == 4) {
    std::memcpy(p, &v, 4);
    return;
  }
  const uint16_t low = uint16_t(v);
  std::memcpy(p, &low, 2);
  p[2] = uint8_t(v >> 16);
}

template <size_t kBpp>
void UnfilterSubSse(const uint8_t* in, uint8_t* out, size_t length) {
  __m128i a = _mm_setzero_si128();
  for (size_t i = 0; i + kBpp <= length; i += kBpp) {
    a = _mm_add_epi8(a, LoadPixel<kBpp>(in + i));
    StorePixel<kBpp>(out + i, a);
  }
}

template <size_t kBpp>
void UnfilterAverageSse(const uint8_t* in, uint8_t* out, const uint8_t* __restrict prev,
                        size_t length) {
  const __m128i one = _mm_set1_epi8(1);
  __m128i a = _mm_setzero_si128();
  for (size_t i = 0; i + kBpp <= length; i += kBpp) {
    const __m128i b = LoadPixel<kBpp>(prev + i);
    // avg_epu8 rounds up; take the lost low bit back to get floor((a + b) / 2).
    const __m128i avg = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
    a = _mm_add_epi8(LoadPixel<kBpp>(in + i), avg);
    StorePixel<kBpp>(out + i, a);
  }
}

inline __m128i Abs16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }

inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

template <size_t kBpp>
void UnfilterPaethSse(const uint8_t* in, uint8_t* out, const uint8_t* __restrict prev,
                      size_t length) {
  const __m128i zero = _mm_setzero_si128();
  __m128i a = zero;  // left pixel, 16-bit lanes
  __m128i c = zero;  // up-left pixel, 16-bit lanes
  for (size_t i = 0; i + kBpp <= length; i += kBpp) {
    const __m128i b = _mm_unpacklo_epi8(LoadPixel<kBpp>(prev + i), zero);
    const __m128i bc = _mm_sub_epi16(b, c);
    const __m128i ac = _mm_sub_epi16(a, c);
    const __m128i pa = Abs16(bc);
    const __m128i pb = Abs16(ac);
    const __m128i pc = Abs16(_mm_add_epi16(bc, ac));
    const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
    __m128i nearest = Select(_mm_cmpeq_epi16(smallest, pb), b, c);
    nearest = Select(_mm_cmpeq_epi16(smallest, pa), a, nearest);
    const __m128i x = _mm_add_epi8(LoadPixel<kBpp>(in + i), _mm_packus_epi16(nearest, zero));
    StorePixel<kBpp>(out + i, x);
    a = _mm_unpacklo_epi8(x, zero);
    c = b;
  }
}

// Four rows at once, each one pixel behind the row above it, so that every pixel's left,
// above and up-left neighbours are final when it is reached. The four dependency chains
// (left pixel -> prediction -> pixel) then run side by side instead of one after another,
// which is what limits a single row's Paeth and Average. Rows 0 and 1 share one register
// (16-bit lanes, one pixel per half), rows 2 and 3 another. Lanes of a row that has not
// started yet see zeros everywhere and so stay zero, which is exactly the "no left
// neighbour" start of that row.
struct Wavefront {
  const uint8_t* in[4];  // filtered pixels of each row
  uint8_t* out[4];       // where each row's unfiltered pixels go
  const uint8_t* prev;
  ptrdiff_t width;  // pixels per row
  __m128i out0, out1;    // last pixels of rows 0/1 and 2/3
  __m128i above0, above1;  // their "above" neighbours, the next step's up-left ones
  __m128i sub[2], up[2], avg[2], paeth[2];  // per register: which half uses which filter
};

// Loads pixel p of a row widened to 16-bit lanes, or zeros when p is outside the row. Inside
// the row a three-byte pixel is read as four bytes where a next pixel follows; the extra lane
// is never stored.
template <size_t kBpp, bool kEdge>
inline __m128i LoadWide(const uint8_t* row, ptrdiff_t p, ptrdiff_t width) {
  if (kEdge && (p < 0 || p >= width)) return _mm_setzero_si128();
  __m128i x;
  if (kBpp == 4 || (!kEdge || p + 1 < width)) {
    uint32_t v;
    std::memcpy(&v, row + p * ptrdiff_t(kBpp), 4);
    x = _mm_cvtsi32_si128(int(v));
  } else {
    x = LoadPixel<kBpp>(row + p * ptrdiff_t(kBpp));
  }
  return _mm_unpacklo_epi8(x, _mm_setzero_si128());
}

template <size_t kBpp, bool kEdge>
inline void StoreNarrow(uint8_t* row, ptrdiff_t p, ptrdiff_t width, __m128i bytes) {
  if (kEdge && (p < 0 || p >= width)) return;
  StorePixel<kBpp>(row + p * ptrdiff_t(kBpp), bytes);
}

inline __m128i Predict(__m128i a, __m128i b, __m128i c, const __m128i& sub, const __m128i& up,
                       const __m128i& avg, const __m128i& paeth) {
  const __m128i bc = _mm_sub_epi16(b, c);
  const __m128i ac = _mm_sub_epi16(a, c);
  const __m128i pa = Abs16(bc);
  const __m128i pb = Abs16(ac);
  const __m128i pc = Abs16(_mm_add_epi16(bc, ac));
  const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
  const __m128i bOrC = Select(_mm_cmpgt_epi16(pb, pc), c, b);
  const __m128i nearest = Select(notA, bOrC, a);
  const __m128i mean = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
  return _mm_or_si128(_mm_or_si128(_mm_and_si128(sub, a), _mm_and_si128(up, b)),
                      _mm_or_si128(_mm_and_si128(avg, mean), _mm_and_si128(paeth, nearest)));
}

template <size_t kBpp, bool kEdge>
inline void WavefrontStep(Wavefront& w, ptrdiff_t s) {
  const __m128i lowBytes = _mm_set1_epi16(0xFF);
  const __m128i fromPrev = LoadWide<kBpp, kEdge>(w.prev, s, w.width);
  const __m128i b0 = _mm_unpacklo_epi64(fromPrev, w.out0);
  const __m128i b1 = _mm_castpd_si128(
      _mm_shuffle_pd(_mm_castsi128_pd(w.out0), _mm_castsi128_pd(w.out1), 1));
  const __m128i x0 = _mm_unpacklo_epi64(LoadWide<kBpp, kEdge>(w.in[0], s, w.width),
                                        LoadWide<kBpp, kEdge>(w.in[1], s - 1, w.width));
  const __m128i x1 = _mm_unpacklo_epi64(LoadWide<kBpp, kEdge>(w.in[2], s - 2, w.width),
                                        LoadWide<kBpp, kEdge>(w.in[3], s - 3, w.width));
  const __m128i o0 = _mm_and_si128(
      _mm_add_epi16(x0, Predict(w.out0, b0, w.above0, w.sub[0], w.up[0], w.avg[0], w.paeth[0])),
      lowBytes);
  const __m128i o1 = _mm_and_si128(
      _mm_add_epi16(x1, Predict(w.out1, b1, w.above1, w.sub[1], w.up[1], w.avg[1], w.paeth[1])),
      lowBytes);
  w.above0 = b0;
  w.above1 = b1;
  w.out0 = o0;
  w.out1 = o1;
  const __m128i n0 = _mm_packus_epi16(o0, o0);
  const __m128i n1 = _mm_packus_epi16(o1, o1);
  StoreNarrow<kBpp, kEdge>(w.out[0], s, w.width, n0);
  StoreNarrow<kBpp, kEdge>(w.out[1], s - 1, w.width, _mm_srli_si128(n0, 4));
  StoreNarrow<kBpp, kEdge>(w.out[2], s - 2, w.width, n1);
  StoreNarrow<kBpp, kEdge>(w.out[3], s - 3, w.width, _mm_srli_si128(n1, 4));
}

inline __m128i HalfMask(int lowFilter, int highFilter, int filter) {
  const int64_t low = lowFilter == filter ? -1 : 0;
  const int64_t high = highFilter == filter ? -1 : 0;
  return _mm_set_epi64x(high, low);
}

// `in` starts at the first row's filter byte; the four filter types are known to be valid.
template <size_t kBpp>
void UnfilterFourRows(const uint8_t* in, size_t rowBytes, uint8_t* out, ptrdiff_t outStride,
                      const uint8_t* prev) {
  Wavefront w;
  int filters[4];
  for (int j = 0; j < 4; ++j) {
    filters[j] = in[size_t(j) * rowBytes];
    w.in[j] = in + size_t(j) * rowBytes + 1;
    w.out[j] = out + ptrdiff_t(j) * outStride;
  }
  w.prev = prev;
  w.width = ptrdiff_t((rowBytes - 1) / kBpp);
  w.out0 = w.out1 = w.above0 = w.above1 = _mm_setzero_si128();
  for (int r = 0; r < 2; ++r) {
    w.sub[r] = HalfMask(filters[2 * r], filters[2 * r + 1], 1);
    w.up[r] = HalfMask(filters[2 * r], filters[2 * r + 1], 2);
    w.avg[r] = HalfMask(filters[2 * r], filters[2 * r + 1], 3);
    w.paeth[r] = HalfMask(filters[2 * r], filters[2 * r + 1], 4);
  }
  // Steps where every row is inside its pixels and no row is at its last pixel run unchecked.
  const ptrdiff_t steps = w.width + 3;
  const ptrdiff_t plainEnd = w.width - 1;
  ptrdiff_t s = 0;
  for (; s < 3 && s < steps; ++s) WavefrontStep<kBpp, true>(w, s);
  for (; s < plainEnd; ++s) WavefrontStep<kBpp, false>(w, s);
  for (; s < steps; ++s) WavefrontStep<kBpp, true>(w, s);
}
#endif

template <size_t kBpp>
int Unfilter(int filterType, const uint8_t* in, uint8_t* out, const uint8_t* prev,
             size_t length) {
#if defined(__SSE2__)
  constexpr bool kWide = kBpp == 3 || kBpp == 4;
  const bool whole = kWide && length % kBpp == 0;
#endif
  switch (filterType) {
    case 0:
      UnfilterNone(in, out, length);
      return -1;
    case 1:
#if defined(__SSE2__)
      if (whole) {
        UnfilterSubSse<kBpp>(in, out, length);
        return -1;
      }
#endif
      UnfilterSub(in, out, length, kBpp);
      return -1;
    case 2:
      UnfilterUp(in, out, prev, length);
      return -1;
    case 3:
#if defined(__SSE2__)
      if (whole) {
        UnfilterAverageSse<kBpp>(in, out, prev, length);
        return -1;
      }
#endif
      UnfilterAverage<kBpp>(in, out, prev, length);
      return -1;
    case 4:
#if defined(__SSE2__)
      if (whole) {
        UnfilterPaethSse<kBpp>(in, out, prev, length);
        return -1;
      }
#endif
      UnfilterPaeth<kBpp>(in, out, prev, length);
      return -1;
    default:
      return 0;
  }
}

#if defined(__SSE2__)
// Average and Paeth rows are held up by their left neighbour; None, Sub and Up rows go several
// times faster alone.
uint32_t SlowRows(const uint8_t* group, size_t rowBytes, uint32_t rows) {
  uint32_t slow = 0;
  for (uint32_t k = 0; k < rows; ++k) slow += group[size_t(k) * rowBytes] >= 3 ? 1 : 0;
  return slow;
}

// How many rows of 3- or 4-byte pixels to unfilter together from `group` (at least four are
// left): 8 in AVX2 registers where the processor has them, half the instructions per pixel of
// four, when they start with a slow row and hold at least four, and when rows are long enough
// that the ragged start and end (seven steps each, checked pixel by pixel) are a small part of
// the work; 4 in the wavefront, which costs about two slow rows done alone, when they start
// with a slow row and hold at least two; otherwise 1.
uint32_t RowsTogether(const uint8_t* group, size_t rowBytes, uint32_t left, uint32_t bpp) {
  if (group[0] < 3) return 1;
  if (left >= 8 && rowBytes - 1 >= 64 * size_t(bpp) && PngWideUnfilter() &&
      SlowRows(group, rowBytes, 8) >= 4) {
    return 8;
  }
  return SlowRows(group, rowBytes, 4) >= 2 ? 4 : 1;
}
#endif

}  // namespace

int PngUnfilterRow(int filterType, const uint8_t* in, uint8_t* out, const uint8_t* prev,
                   size_t length, uint32_t bytesPerPixel) {
  switch (bytesPerPixel) {
    case 1: return Unfilter<1>(filterType, in, out, prev, length);
    case 2: return Unfilter<2>(filterType, in, out, prev, length);
    case 3: return Unfilter<3>(filterType, in, out, prev, length);
    case 4: return Unfilter<4>(filterType, in, out, prev, length);
    case 6: return Unfilter<6>(filterType, in, out, prev, length);
    case 8: return Unfilter<8>(filterType, in, out, prev, length);
    default: return 0;
  }
}

int PngUnfilterRows(const uint8_t* in, size_t rowBytes, uint8_t* out, ptrdiff_t outStride,
                    uint32_t count, const uint8_t* prev, uint32_t bytesPerPixel) {
  if (rowBytes == 0) return count == 0 ? -1 : 0;
  for (uint32_t j = 0; j < count; ++j) {
    if (in[size_t(j) * rowBytes] > 4) return 0;
  }
  const size_t length = rowBytes - 1;
  uint32_t j = 0;
#if defined(__SSE2__)
  if ((bytesPerPixel == 3 || bytesPerPixel == 4) && length % bytesPerPixel == 0) {
    while (j + 4 <= count) {
      const uint8_t* group = in + size_t(j) * rowBytes;
      uint8_t* dst = out + ptrdiff_t(j) * outStride;
      const uint32_t together = RowsTogether(group, rowBytes, count - j, bytesPerPixel);
      if (together == 8) {
        PngUnfilterEightRows(group, rowBytes, dst, outStride, prev, bytesPerPixel);
        j += 8;
        prev = dst + 7 * outStride;
        continue;
      }
      if (together == 1) {
        if (!PngUnfilterRow(group[0], group + 1, dst, prev, length, bytesPerPixel)) return 0;
        prev = dst;
        ++j;
        continue;
      }
      j += 4;
      if (bytesPerPixel == 3) {
        UnfilterFourRows<3>(group, rowBytes, dst, outStride, prev);
      } else {
        UnfilterFourRows<4>(group, rowBytes, dst, outStride, prev);
      }
      prev = dst + 3 * outStride;
    }
  }
#endif
  for (; j < count; ++j) {
    const uint8_t* row = in + size_t(j) * rowBytes;
    uint8_t* dst = out + ptrdiff_t(j) * outStride;
    if (!PngUnfilterRow(row[0], row + 1, dst, prev, length, bytesPerPixel)) return 0;
    prev = dst;
  }
  return -1;
}
