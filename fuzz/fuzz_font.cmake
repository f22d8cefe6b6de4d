# The font rasterizer on any bytes taken as a font file.
if(TARGET gm_engine)
  gm_fuzz(fuzz_font gm_engine)
endif()
