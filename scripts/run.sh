#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it in the repository root,
# the folder that holds "data/". The live "config.eff" is made from the default one the first
# time and is not tracked, so playing never dirties the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/fonts.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DGM_TESTS=OFF -DGM_BENCH=OFF >/dev/null
cmake --build build-release -j "$(nproc)" --target ghoulmarch
[ -f config.eff ] || cp data/config.default.eff config.eff
exec build-release/bin/ghoulmarch
