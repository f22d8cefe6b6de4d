# SPDX-License-Identifier: GPL-3.0-or-later
# fuzz_eff: data-file documents loaded from arbitrary bytes, written and loaded again.
gm_fuzz(fuzz_eff gm_data)
