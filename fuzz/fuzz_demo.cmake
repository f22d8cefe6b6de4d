# SPDX-License-Identifier: GPL-3.0-or-later
# fuzz_demo: the recorded-hunt reader on arbitrary bytes (needs the world library).
if(TARGET gm_world)
  gm_fuzz(fuzz_demo gm_world)
endif()
