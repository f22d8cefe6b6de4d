# SPDX-License-Identifier: GPL-3.0-or-later
# The PNG decoder on any bytes, in all three output formats.
find_package(ZLIB REQUIRED)
if(TARGET gm_engine)
  gm_fuzz(fuzz_png gm_engine ZLIB::ZLIB)
endif()
