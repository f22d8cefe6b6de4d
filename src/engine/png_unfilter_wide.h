// SPDX-License-Identifier: GPL-3.0-or-later
// PNG unfiltering eight rows at a time in AVX2 registers (x86-64 processors that have AVX2).
//
// Interface: `PngWideUnfilter()` is true where the processor runs the eight-row wavefront.
// `PngUnfilterEightRows(in, rowBytes, out, outStride, prev, bytesPerPixel)` then undoes the
// filters of eight rows of 3- or 4-byte pixels whose filter types are known to be valid, with
// the row layout of PngUnfilterRows (engine/png.h); it is only called where the first is true.
// `PngAllowWideUnfilter(false)` makes the first false everywhere, so tests can hold the plain
// SSE2 path to the same results on a processor that has AVX2.
#pragma once

#include <cstddef>
#include <cstdint>

bool PngWideUnfilter();
void PngAllowWideUnfilter(bool allowed);
void PngUnfilterEightRows(const uint8_t* in, size_t rowBytes, uint8_t* out, ptrdiff_t outStride,
                          const uint8_t* prev, uint32_t bytesPerPixel);
