// SPDX-License-Identifier: GPL-3.0-or-later
// One line naming the file and the reason, for every file the game needs and cannot load.
#include "app/asset_check.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "app/display.h"
#include "data/file_read.h"
#include "platform/texture.h"

namespace {

// Fonts are a few megabytes; the check only has to tell a file from its absence.
constexpr size_t kMaxAssetFile = size_t{256} << 20;

}  // namespace

void AssetFailed(const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "ghoulmarch: cannot load \"%s\": %s\n", path.c_str(), reason.c_str());
  EndForMissingAsset();
}

void EndForMissingAsset() {
  CloseWindow();
  // The sound may still be opening on a thread of its own: the process ends without running
  // the exit-time destructors underneath it.
  std::fflush(nullptr);
  std::_Exit(1);
}

void RequireTexture(int loaded, const std::string& path) {
  if (loaded) return;
  AssetFailed(path, TextureProblem().empty() ? "cannot be read" : TextureProblem());
}

void RequireFont(int result, int32_t glyphCount, const std::string& path) {
  if (result == 0 && glyphCount > 0) return;
  const std::string problem = FileProblem(path, kMaxAssetFile);
  AssetFailed(path, !problem.empty()  ? problem
                    : result == 0     ? "holds no characters"
                                      : "is not a font FreeType can read");
}

void SayAssetSkipped(const std::string& path, const std::string& reason) {
  static std::set<std::string> said;
  if (!said.insert(path).second) return;
  std::fprintf(stderr, "ghoulmarch: cannot load \"%s\": %s; the game goes on without it\n",
               path.c_str(), reason.c_str());
}
