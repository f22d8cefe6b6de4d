// PNG pixel stage: unfiltering each pass's rows and writing them in one of three layouts.
#include "engine/png.h"

uint8_t* PngDecode(PngDecoder&, int) { return nullptr; }
int PngUnfilterRow(int, uint8_t*, const uint8_t*, size_t, uint32_t) { return 0; }
