# SPDX-License-Identifier: GPL-3.0-or-later
# fuzz_demo: the recorded-hunt reader on arbitrary bytes (needs the hunt library).
if(TARGET gm_hunt)
  gm_fuzz(fuzz_demo gm_hunt)
endif()
