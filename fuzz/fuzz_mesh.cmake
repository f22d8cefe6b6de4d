# SPDX-License-Identifier: GPL-3.0-or-later
# OBJ/MTL loading on arbitrary bytes (no GL context needed).
if(GM_GAME)
  gm_fuzz(fuzz_mesh gm_engine)
endif()
