#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game in Release and starts it in the repository root,
# the folder that holds "data/". The live "config.eff" is made from the default one the first
# time and is not tracked, so playing never dirties the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/fonts.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DGM_TESTS=OFF -DGM_BENCH=OFF >/dev/null
cmake --build build-release -j "$(nproc)" --target ghoulmarch
# A first start gets the shipped settings; a player's own "config.eff" is never replaced.
if [ ! -e config.eff ]; then
  if [ -f data/config.default.eff ]; then
    cp data/config.default.eff config.eff
  else
    printf '\r\nconfig_vars {\r\n\r\n\tres_bits = 32\r\n\tres_x = 800\r\n\tres_y = 600\r\n\tfullscreen = "NO"\r\n\tframe_cap = 0\r\n\tdifficulty = "med"\r\n\tmusicvol = 255\r\n\tsoundfxvol = 255\r\n\r\n}\r\n' >config.eff
  fi
fi
exec build-release/bin/ghoulmarch
