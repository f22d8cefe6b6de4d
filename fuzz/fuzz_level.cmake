# SPDX-License-Identifier: GPL-3.0-or-later
# fuzz_level: the level loader on arbitrary map text (needs the world library, so the game build).
if(TARGET gm_world)
  gm_fuzz(fuzz_level gm_world)
endif()
