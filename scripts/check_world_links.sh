#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the world's rules reach a platform library: a GL, GLFW, SDL or FreeType header
# included by a file of src/world, or such a library among what the world tests load.
# Usage: scripts/check_world_links.sh WORLD_TEST_BINARY WORLD_SOURCE_FOLDER
set -euo pipefail
binary="$1"
sources="$2"
status=0
if grep -rnE '#include *[<"](GL/|GLFW/|SDL|ft2build|freetype|platform/|view/)' "$sources"; then
  echo "check_world_links: the world includes a platform header (above)" >&2
  status=1
fi
if readelf -d "$binary" | grep -E 'NEEDED.*(libGL|libGLU|libglfw|libSDL|libfreetype)'; then
  echo "check_world_links: $binary links a platform library (above)" >&2
  status=1
fi
exit $status
