# SPDX-License-Identifier: GPL-3.0-or-later
# fuzz_checkpoint: the checkpoint reader on arbitrary bytes (needs the hunt library).
if(TARGET gm_hunt)
  gm_fuzz(fuzz_checkpoint gm_hunt)
endif()
