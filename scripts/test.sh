#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test through CTest under a virtual
# display. Exits non-zero on any failure. Usage: scripts/test.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/fonts.sh
build="${1:-build}"
jobs=$(nproc)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGM_TESTS=ON -DGM_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
# The GL and end-to-end tests need a display; Xvfb gives them one with Mesa's software renderer.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs"
