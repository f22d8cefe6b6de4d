// SPDX-License-Identifier: GPL-3.0-or-later
// The one place stb_image's implementation is compiled, for the PNG benchmark's comparison.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
