# SPDX-License-Identifier: GPL-3.0-or-later
# The font rasterizer on any bytes taken as a font file.
if(TARGET gm_platform)
  gm_fuzz(fuzz_font gm_platform)
endif()
