#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the game's two fonts, installed from Debian's packages, where the game reads them.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p data/fonts
place() {
  local want="$1"; shift
  [ -e "data/fonts/$want" ] && return 0
  for f in "$@"; do
    if [ -f "$f" ]; then ln -sf "$f" "data/fonts/$want"; return 0; fi
  done
  echo "fonts: none of $* found for $want" >&2
  return 1
}
place Vera.ttf /usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf
place BlackLetter.ttf /usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf \
  $(ls /usr/share/fonts/*/*/[Bb]lankenburg*.ttf /usr/share/fonts/*/*/*/[Bb]lankenburg*.[ot]tf 2>/dev/null || true)
