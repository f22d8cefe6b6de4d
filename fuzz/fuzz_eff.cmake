# fuzz_eff: data-file documents loaded from arbitrary bytes, written and loaded again.
gm_fuzz(fuzz_eff gm_data)
