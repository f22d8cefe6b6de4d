// SPDX-License-Identifier: GPL-3.0-or-later
// Bit flags on unsigned integers of 8, 16, 32 and 64 bits.
//
// Interface (the variable forms change it in place, the value forms return a result):
//   TestBit(value, bit)                    (value >> bit) & 1, on a 64-bit value
//   SetBit / ClearBit / ToggleBit(var, bit)
//   GetBits(value, position, width)        the field of width bits at position (64-bit value)
//   SetBits(var, position, width, value)   clear the field, then OR in value << position; the
//                                          value is not cut to the width, so its higher bits
//                                          land above the field.
// Bits and positions outside the variable have no effect (and TestBit reads them as 0).
#pragma once

#include <cstdint>

namespace bitflags_detail {

inline std::uint64_t One(int bit) {
  return (bit >= 0 && bit < 64) ? (std::uint64_t{1} << bit) : 0;
}
inline std::uint64_t Shifted(std::uint64_t v, int pos) {
  return (pos >= 0 && pos < 64) ? (v << pos) : 0;
}
// 2^width - 1 for widths 0 to 64.
inline std::uint64_t FieldMask(int width) {
  if (width <= 0) return 0;
  if (width >= 64) return ~std::uint64_t{0};
  return (std::uint64_t{1} << width) - 1;
}

template <typename T>
inline void SetBitT(T& v, int bit) { v = static_cast<T>(v | One(bit)); }
template <typename T>
inline void ClearBitT(T& v, int bit) { v = static_cast<T>(v & ~One(bit)); }
template <typename T>
inline void ToggleBitT(T& v, int bit) { v = static_cast<T>(v ^ One(bit)); }
template <typename T>
inline T GetBitsT(T v, int pos, int width) {
  if (pos < 0 || pos >= 64) return 0;
  return static_cast<T>((std::uint64_t{v} >> pos) & FieldMask(width));
}
template <typename T>
inline void SetBitsT(T& v, int pos, int width, std::uint64_t value) {
  v = static_cast<T>((v & ~Shifted(FieldMask(width), pos)) | Shifted(value, pos));
}

}  // namespace bitflags_detail

inline std::uint64_t TestBit(std::uint64_t value, int bit) {
  return (bit >= 0 && bit < 64) ? ((value >> bit) & 1u) : 0;
}

inline void SetBit(std::uint8_t& v, int bit) { bitflags_detail::SetBitT(v, bit); }
inline void SetBit(std::uint16_t& v, int bit) { bitflags_detail::SetBitT(v, bit); }
inline void SetBit(std::uint32_t& v, int bit) { bitflags_detail::SetBitT(v, bit); }
inline void SetBit(std::uint64_t& v, int bit) { bitflags_detail::SetBitT(v, bit); }

inline void ClearBit(std::uint8_t& v, int bit) { bitflags_detail::ClearBitT(v, bit); }
inline void ClearBit(std::uint16_t& v, int bit) { bitflags_detail::ClearBitT(v, bit); }
inline void ClearBit(std::uint32_t& v, int bit) { bitflags_detail::ClearBitT(v, bit); }
inline void ClearBit(std::uint64_t& v, int bit) { bitflags_detail::ClearBitT(v, bit); }

inline void ToggleBit(std::uint8_t& v, int bit) { bitflags_detail::ToggleBitT(v, bit); }
inline void ToggleBit(std::uint16_t& v, int bit) { bitflags_detail::ToggleBitT(v, bit); }
inline void ToggleBit(std::uint32_t& v, int bit) { bitflags_detail::ToggleBitT(v, bit); }
inline void ToggleBit(std::uint64_t& v, int bit) { bitflags_detail::ToggleBitT(v, bit); }

// Like TestBit, one 64-bit form serves every width: a narrower value widens without change.
inline std::uint64_t GetBits(std::uint64_t v, int pos, int width) {
  return bitflags_detail::GetBitsT(v, pos, width);
}

inline void SetBits(std::uint8_t& v, int pos, int width, std::uint64_t value) {
  bitflags_detail::SetBitsT(v, pos, width, value);
}
inline void SetBits(std::uint16_t& v, int pos, int width, std::uint64_t value) {
  bitflags_detail::SetBitsT(v, pos, width, value);
}
inline void SetBits(std::uint32_t& v, int pos, int width, std::uint64_t value) {
  bitflags_detail::SetBitsT(v, pos, width, value);
}
inline void SetBits(std::uint64_t& v, int pos, int width, std::uint64_t value) {
  bitflags_detail::SetBitsT(v, pos, width, value);
}
