// SPDX-License-Identifier: GPL-3.0-or-later
// The eight-row wavefront of PNG unfiltering, compiled for AVX2 and chosen at run time.
#include "engine/png_unfilter_wide.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

// Everything below is compiled for AVX2; only PngWideUnfilter() decides whether it runs.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace {

// As the four-row wavefront (png_unfilter.cpp), with rows 0-3 in one register and 4-7 in
// another, one pixel per 64-bit slot in 16-bit lanes; row r works on pixel s - r at step s.
struct Wide {
  const uint8_t* in[8];
  uint8_t* out[8];
  const uint8_t* prev;
  ptrdiff_t width;  // pixels per row
  __m256i out0, out1;      // last pixels of rows 0-3 and 4-7
  __m256i above0, above1;  // their "above" neighbours, the next step's up-left ones
  __m256i sub[2], up[2], avg[2], paeth[2];  // per register: which slots use which filter
};

// Pixel p of a row as a little-endian word, 0 outside the row; a three-byte pixel is read as
// four bytes where a next pixel follows (the extra byte is never stored).
template <size_t kBpp, bool kEdge>
inline uint32_t LoadWord(const uint8_t* row, ptrdiff_t p, ptrdiff_t width) {
  if (kEdge && (p < 0 || p >= width)) return 0;
  const uint8_t* at = row + p * ptrdiff_t(kBpp);
  if (kBpp == 4 || !kEdge || p + 1 < width) {
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
  }
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16;
}

template <size_t kBpp, bool kEdge>
inline void StoreWord(uint8_t* row, ptrdiff_t p, ptrdiff_t width, uint32_t v) {
  if (kEdge && (p < 0 || p >= width)) return;
  uint8_t* at = row + p * ptrdiff_t(kBpp);
  if (kBpp == 4) {
    std::memcpy(at, &v, 4);
    return;
  }
  const uint16_t low = uint16_t(v);
  std::memcpy(at, &low, 2);
  at[2] = uint8_t(v >> 16);
}

// Rows 0-3 of `rows` at pixels p, p - 1, p - 2, p - 3, widened into the register's slots.
template <size_t kBpp, bool kEdge>
inline __m256i LoadFour(const uint8_t* const* rows, ptrdiff_t p, ptrdiff_t width) {
  const __m128i bytes = _mm_setr_epi32(int(LoadWord<kBpp, kEdge>(rows[0], p, width)),
                                       int(LoadWord<kBpp, kEdge>(rows[1], p - 1, width)),
                                       int(LoadWord<kBpp, kEdge>(rows[2], p - 2, width)),
                                       int(LoadWord<kBpp, kEdge>(rows[3], p - 3, width)));
  return _mm256_cvtepu8_epi16(bytes);
}

template <size_t kBpp, bool kEdge>
inline void StoreFour(uint8_t* const* rows, ptrdiff_t p, ptrdiff_t width, __m256i pixels) {
  const __m256i bytes = _mm256_packus_epi16(pixels, pixels);  // slots 0, 1 | 2, 3 per half
  const __m128i low = _mm256_castsi256_si128(bytes);
  const __m128i high = _mm256_extracti128_si256(bytes, 1);
  StoreWord<kBpp, kEdge>(rows[0], p, width, uint32_t(_mm_cvtsi128_si32(low)));
  StoreWord<kBpp, kEdge>(rows[1], p - 1, width, uint32_t(_mm_extract_epi32(low, 1)));
  StoreWord<kBpp, kEdge>(rows[2], p - 2, width, uint32_t(_mm_cvtsi128_si32(high)));
  StoreWord<kBpp, kEdge>(rows[3], p - 3, width, uint32_t(_mm_extract_epi32(high, 1)));
}

// The slots of `x` moved up by one, slot 0 taking `carry`'s slot 3: the pixels one row down.
inline __m256i ShiftInSlot(__m256i x, __m256i carry) {
  const __m256i t = _mm256_permute2x128_si256(carry, x, 0x21);  // carry 2, 3 | x 0, 1
  return _mm256_alignr_epi8(x, t, 8);
}

inline __m256i Predict(__m256i a, __m256i b, __m256i c, const Wide& w, int r) {
  const __m256i bc = _mm256_sub_epi16(b, c);
  const __m256i ac = _mm256_sub_epi16(a, c);
  const __m256i pa = _mm256_abs_epi16(bc);
  const __m256i pb = _mm256_abs_epi16(ac);
  const __m256i pc = _mm256_abs_epi16(_mm256_add_epi16(bc, ac));
  // Ties prefer the left pixel, then the one above.
  const __m256i notA = _mm256_or_si256(_mm256_cmpgt_epi16(pa, pb), _mm256_cmpgt_epi16(pa, pc));
  const __m256i bOrC = _mm256_blendv_epi8(b, c, _mm256_cmpgt_epi16(pb, pc));
  const __m256i nearest = _mm256_blendv_epi8(a, bOrC, notA);
  const __m256i mean = _mm256_srli_epi16(_mm256_add_epi16(a, b), 1);
  return _mm256_or_si256(
      _mm256_or_si256(_mm256_and_si256(w.sub[r], a), _mm256_and_si256(w.up[r], b)),
      _mm256_or_si256(_mm256_and_si256(w.avg[r], mean), _mm256_and_si256(w.paeth[r], nearest)));
}

template <size_t kBpp, bool kEdge>
inline void WideStep(Wide& w, ptrdiff_t s) {
  const __m256i lowBytes = _mm256_set1_epi16(0xFF);
  const __m128i prevBytes = _mm_cvtsi32_si128(int(LoadWord<kBpp, kEdge>(w.prev, s, w.width)));
  const __m256i fromPrev = _mm256_broadcastq_epi64(_mm_cvtepu8_epi16(prevBytes));
  const __m256i b0 = ShiftInSlot(w.out0, fromPrev);
  const __m256i b1 = ShiftInSlot(w.out1, w.out0);
  const __m256i x0 = LoadFour<kBpp, kEdge>(w.in, s, w.width);
  const __m256i x1 = LoadFour<kBpp, kEdge>(w.in + 4, s - 4, w.width);
  const __m256i o0 =
      _mm256_and_si256(_mm256_add_epi16(x0, Predict(w.out0, b0, w.above0, w, 0)), lowBytes);
  const __m256i o1 =
      _mm256_and_si256(_mm256_add_epi16(x1, Predict(w.out1, b1, w.above1, w, 1)), lowBytes);
  w.above0 = b0;
  w.above1 = b1;
  w.out0 = o0;
  w.out1 = o1;
  StoreFour<kBpp, kEdge>(w.out, s, w.width, o0);
  StoreFour<kBpp, kEdge>(w.out + 4, s - 4, w.width, o1);
}

inline __m256i SlotMask(const int* filters, int filter) {
  return _mm256_set_epi64x(filters[3] == filter ? -1 : 0, filters[2] == filter ? -1 : 0,
                           filters[1] == filter ? -1 : 0, filters[0] == filter ? -1 : 0);
}

template <size_t kBpp>
void EightRows(const uint8_t* in, size_t rowBytes, uint8_t* out, ptrdiff_t outStride,
               const uint8_t* prev) {
  Wide w;
  int filters[8];
  for (int j = 0; j < 8; ++j) {
    filters[j] = in[size_t(j) * rowBytes];
    w.in[j] = in + size_t(j) * rowBytes + 1;
    w.out[j] = out + ptrdiff_t(j) * outStride;
  }
  w.prev = prev;
  w.width = ptrdiff_t((rowBytes - 1) / kBpp);
  w.out0 = w.out1 = w.above0 = w.above1 = _mm256_setzero_si256();
  for (int r = 0; r < 2; ++r) {
    w.sub[r] = SlotMask(filters + 4 * r, 1);
    w.up[r] = SlotMask(filters + 4 * r, 2);
    w.avg[r] = SlotMask(filters + 4 * r, 3);
    w.paeth[r] = SlotMask(filters + 4 * r, 4);
  }
  // Steps where every row is inside its pixels and none at its last one run unchecked.
  const ptrdiff_t steps = w.width + 7;
  const ptrdiff_t plainEnd = w.width - 1;
  ptrdiff_t s = 0;
  for (; s < 7 && s < steps; ++s) WideStep<kBpp, true>(w, s);
  for (; s < plainEnd; ++s) WideStep<kBpp, false>(w, s);
  for (; s < steps; ++s) WideStep<kBpp, true>(w, s);
}

}  // namespace

void PngUnfilterEightRows(const uint8_t* in, size_t rowBytes, uint8_t* out, ptrdiff_t outStride,
                          const uint8_t* prev, uint32_t bytesPerPixel) {
  if (bytesPerPixel == 3) {
    EightRows<3>(in, rowBytes, out, outStride, prev);
  } else {
    EightRows<4>(in, rowBytes, out, outStride, prev);
  }
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace {
bool gWideAllowed = true;
}

void PngAllowWideUnfilter(bool allowed) { gWideAllowed = allowed; }

bool PngWideUnfilter() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has && gWideAllowed;
}

#else

bool PngWideUnfilter() { return false; }
void PngAllowWideUnfilter(bool) {}
void PngUnfilterEightRows(const uint8_t*, size_t, uint8_t*, ptrdiff_t, const uint8_t*, uint32_t) {}

#endif
