// SPDX-License-Identifier: GPL-3.0-or-later
// Which video modes the resolution screen lists, and how its cursor crosses the columns.
#include "app/resolution.h"

#include <cmath>

// Returns indices into videoModes of the modes whose red, green and blue bits add up to the set
// depth: 16 for 16-bit, 24 for 32-bit. Any other depth wants -1, so the list is empty.
std::vector<int> ResolutionEntries() {
  const DisplaySettingsRecord& d = DisplaySettings;
  const int want = d.bits == 16 ? 16 : (d.bits == 32 ? 24 : -1);
  std::vector<int> entries;
  const int count = d.videoModeCount < VIDEO_MODE_MAX ? d.videoModeCount : VIDEO_MODE_MAX;
  for (int i = 0; i < count; ++i) {
    const VideoMode& m = d.videoModes[i];
    if (m.redBits + m.greenBits + m.blueBits == want) entries.push_back(i);
  }
  return entries;
}

// Adds each size that fits the desktop at 5-6-5 and then at 8-8-8. A size is skipped when a mode
// with the same size and bit total is already listed, and adding stops once VIDEO_MODE_MAX is
// reached.
void AddCommonWindowSizes(int desktopWidth, int desktopHeight) {
  static const int kSizes[][2] = {{640, 480},   {800, 600},  {1024, 768}, {1280, 720},
                                  {1280, 960},  {1366, 768}, {1600, 900}, {1920, 1080}};
  static const int kDepths[][3] = {{5, 6, 5}, {8, 8, 8}};
  DisplaySettingsRecord& d = DisplaySettings;
  for (const auto& depth : kDepths)
    for (const auto& size : kSizes) {
      if (size[0] > desktopWidth || size[1] > desktopHeight) continue;
      const int bits = depth[0] + depth[1] + depth[2];
      bool listed = false;
      for (int i = 0; i < d.videoModeCount && i < VIDEO_MODE_MAX; ++i) {
        const VideoMode& m = d.videoModes[i];
        listed |= m.width == size[0] && m.height == size[1] &&
                  m.redBits + m.greenBits + m.blueBits == bits;
      }
      if (listed || d.videoModeCount >= VIDEO_MODE_MAX) continue;
      d.videoModes[d.videoModeCount++] = VideoMode{size[0], size[1], depth[0], depth[1], depth[2]};
    }
}

std::string ResolutionText(const VideoMode& mode) {
  return std::to_string(mode.width) + "x" + std::to_string(mode.height);
}

int ResolutionRowsFor(int count) {
  // Rounds to nearest, ties to even under the default mode: 10 modes give 2.5, which becomes 2.
  return static_cast<int>(std::nearbyint(static_cast<double>(count) / 4.0));
}

int StepResolutionColumn(int s, int n, int r, int direction) {
  if (n <= 0) return 0;
  if (r < 0) r = 0;
  // Each column holds r + 1 entries.
  const int perColumn = r + 1;
  if (s < 0 || s >= n) s = s < 0 ? 0 : n - 1;
  if (direction > 0) {
    s += perColumn;
    // Moving right past the end wraps to the first column on the same row: with n=10 and r=2, s=8
    // gives 11, then 11 % 3 = 2.
    return s >= n ? s % perColumn : s;
  }
  s -= perColumn;
  if (s >= 0) return s;
  // Round to the last column on the same row; that column may be too short to reach it, and
  // then the one before it does.
  const int row = s + perColumn;
  const int columns = (n + perColumn - 1) / perColumn;
  s = (columns - 1) * perColumn + row;
  // Worked case: with n=10 and r=2, s=1 gives -2, so row 1 of 4 columns is 10. That is out of
  // range, so the result is 7.
  return s >= n ? s - perColumn : s;
}
