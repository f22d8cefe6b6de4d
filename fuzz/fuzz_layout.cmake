# SPDX-License-Identifier: GPL-3.0-or-later
# fuzz_layout: map layouts from arbitrary bytes, read, checked and made into the map files.
if(TARGET gm_maps)
  gm_fuzz(fuzz_layout gm_maps)
endif()
