# SPDX-License-Identifier: GPL-3.0-or-later
# fuzz_records: the records reader on arbitrary bytes (needs the hunt library).
if(TARGET gm_hunt)
  gm_fuzz(fuzz_records gm_hunt)
endif()
