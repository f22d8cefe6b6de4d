// PNG row unfiltering (None, Sub, Up, Average, Paeth), with SSE2 paths for 3- and 4-byte pixels.
#include "engine/png.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

void UnfilterSub(uint8_t* row, size_t length, size_t bpp) {
  for (size_t i = bpp; i < length; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
}

void UnfilterUp(uint8_t* __restrict row, const uint8_t* __restrict prev, size_t length) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= length; i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(x, b));
  }
#endif
  for (; i < length; ++i) row[i] = uint8_t(row[i] + prev[i]);
}

// The pixel size is a template argument so the inner loops see constant offsets.
template <size_t kBpp>
void UnfilterAverage(uint8_t* __restrict row, const uint8_t* __restrict prev, size_t length) {
  const size_t head = length < kBpp ? length : kBpp;
  for (size_t i = 0; i < head; ++i) row[i] = uint8_t(row[i] + (prev[i] >> 1));
  for (size_t i = kBpp; i < length; ++i) {
    row[i] = uint8_t(row[i] + ((row[i - kBpp] + prev[i]) >> 1));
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
void UnfilterPaeth(uint8_t* __restrict row, const uint8_t* __restrict prev, size_t length) {
  const size_t head = length < kBpp ? length : kBpp;
  for (size_t i = 0; i < head; ++i) row[i] = uint8_t(row[i] + prev[i]);
  for (size_t i = kBpp; i < length; ++i) {
    row[i] = uint8_t(row[i] + Paeth(row[i - kBpp], prev[i], prev[i - kBpp]));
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
void UnfilterSubSse(uint8_t* row, size_t length) {
  __m128i a = _mm_setzero_si128();
  for (size_t i = 0; i + kBpp <= length; i += kBpp) {
    a = _mm_add_epi8(a, LoadPixel<kBpp>(row + i));
    StorePixel<kBpp>(row + i, a);
  }
}

template <size_t kBpp>
void UnfilterAverageSse(uint8_t* __restrict row, const uint8_t* __restrict prev, size_t length) {
  const __m128i one = _mm_set1_epi8(1);
  __m128i a = _mm_setzero_si128();
  for (size_t i = 0; i + kBpp <= length; i += kBpp) {
    const __m128i b = LoadPixel<kBpp>(prev + i);
    // avg_epu8 rounds up; take the lost low bit back to get floor((a + b) / 2).
    const __m128i avg = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
    a = _mm_add_epi8(LoadPixel<kBpp>(row + i), avg);
    StorePixel<kBpp>(row + i, a);
  }
}

inline __m128i Abs16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }

inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

template <size_t kBpp>
void UnfilterPaethSse(uint8_t* __restrict row, const uint8_t* __restrict prev, size_t length) {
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
    const __m128i x = _mm_add_epi8(LoadPixel<kBpp>(row + i), _mm_packus_epi16(nearest, zero));
    StorePixel<kBpp>(row + i, x);
    a = _mm_unpacklo_epi8(x, zero);
    c = b;
  }
}
#endif

template <size_t kBpp>
int Unfilter(int filterType, uint8_t* row, const uint8_t* prev, size_t length) {
  switch (filterType) {
    case 0:
      return -1;
    case 1:
#if defined(__SSE2__)
      if ((kBpp == 3 || kBpp == 4) && length % kBpp == 0) {
        UnfilterSubSse<kBpp>(row, length);
        return -1;
      }
#endif
      UnfilterSub(row, length, kBpp);
      return -1;
    case 2:
      UnfilterUp(row, prev, length);
      return -1;
    case 3:
#if defined(__SSE2__)
      if ((kBpp == 3 || kBpp == 4) && length % kBpp == 0) {
        UnfilterAverageSse<kBpp>(row, prev, length);
        return -1;
      }
#endif
      UnfilterAverage<kBpp>(row, prev, length);
      return -1;
    case 4:
#if defined(__SSE2__)
      if ((kBpp == 3 || kBpp == 4) && length % kBpp == 0) {
        UnfilterPaethSse<kBpp>(row, prev, length);
        return -1;
      }
#endif
      UnfilterPaeth<kBpp>(row, prev, length);
      return -1;
    default:
      return 0;
  }
}

}  // namespace

int PngUnfilterRow(int filterType, uint8_t* row, const uint8_t* prev, size_t length,
                   uint32_t bytesPerPixel) {
  switch (bytesPerPixel) {
    case 1: return Unfilter<1>(filterType, row, prev, length);
    case 2: return Unfilter<2>(filterType, row, prev, length);
    case 3: return Unfilter<3>(filterType, row, prev, length);
    case 4: return Unfilter<4>(filterType, row, prev, length);
    case 6: return Unfilter<6>(filterType, row, prev, length);
    case 8: return Unfilter<8>(filterType, row, prev, length);
    default: return 0;
  }
}
