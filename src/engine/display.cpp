// SPDX-License-Identifier: GPL-3.0-or-later
// The one display-settings record of the process, and where its picture sits in a window.
#include "engine/display.h"

#include <algorithm>

DisplaySettingsRecord DisplaySettings;

PictureRect FitPicture(int32_t aspectW, int32_t aspectH, int32_t areaW, int32_t areaH) {
  areaW = std::max<int32_t>(areaW, 0);
  areaH = std::max<int32_t>(areaH, 0);
  if (aspectW <= 0 || aspectH <= 0) return PictureRect{0, 0, areaW, areaH};
  // Cross-multiplied in 64 bits so no window size can overflow the comparison.
  int64_t w = areaW, h = areaH;
  if (w * aspectH > h * aspectW) {
    w = (h * aspectW + aspectH / 2) / aspectH;  // too wide: bars left and right
  } else {
    h = (w * aspectH + aspectW / 2) / aspectW;  // too tall: bars above and below
  }
  w = std::min<int64_t>(w, areaW);
  h = std::min<int64_t>(h, areaH);
  return PictureRect{static_cast<int32_t>((areaW - w) / 2), static_cast<int32_t>((areaH - h) / 2),
                     static_cast<int32_t>(w), static_cast<int32_t>(h)};
}
