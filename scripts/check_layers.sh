#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a pure layer reaches the platform: every header the compiler read for an object of
# the data files, the math, the engine, the world, the maps or the hunt (its own dependency
# files, so headers reached through other headers count too) must be none of GL, GLU, GLFW, SDL,
# FreeType, X11 or libpng, and none of ours from src/app, src/view or src/platform. Binaries
# named after the build folder must not load a platform library either (the headless tools and
# their tests).
# Usage: scripts/check_layers.sh BUILD_FOLDER [BINARY ...]
set -euo pipefail
build="$1"
shift
forbidden='/(GL|GLFW|SDL2|X11|freetype2?)/|ft2build\.h|/usr/include/(png\.h|libpng)|(^|/)src/(app|view|platform)/'
status=0
checked=0
for lib in gm_data gm_math gm_engine gm_world gm_maps gm_hunt; do
  dir="$build/src/CMakeFiles/$lib.dir"
  [ -d "$dir" ] || continue
  while IFS= read -r -d '' depfile; do
    checked=$((checked + 1))
    # A make rule: the object, a colon, then the headers, split over lines with backslashes.
    reached=$(tr ' \\' '\n\n' < "$depfile" | grep -E "$forbidden" | sort -u || true)
    if [ -n "$reached" ]; then
      object="${depfile#"$dir/"}"
      echo "check_layers: $lib's ${object%.d} reaches a header it must not:" >&2
      printf '  %s\n' $reached >&2
      status=1
    fi
  done < <(find "$dir" -name '*.o.d' -print0)
done
if [ "$checked" -eq 0 ]; then
  echo "check_layers: no dependency files under $build/src (nothing was checked)" >&2
  exit 1
fi
for binary in "$@"; do
  if readelf -d "$binary" | grep -E 'NEEDED.*(libGL|libOpenGL|libGLU|libglfw|libSDL|libfreetype|libpng|libX11)'; then
    echo "check_layers: $binary loads a platform library (above)" >&2
    status=1
  fi
done
exit $status
