# The PNG decoder on any bytes, in all three output formats.
if(TARGET gm_engine)
  gm_fuzz(fuzz_png gm_engine)
endif()
