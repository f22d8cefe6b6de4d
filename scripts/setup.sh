#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the game, its tests and its tools need, when any is missing.
# Safe to run again: it asks apt only for what dpkg does not already list as installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libdeflate-dev libpng-dev libstb-dev libspng-dev
  libglfw3-dev libgl-dev libglu1-mesa-dev libfreetype-dev libsdl2-mixer-dev
  ttf-bitstream-vera fonts-blankenburg
  xvfb xauth xdotool libxtst-dev imagemagick sox libsox-fmt-all vorbis-tools python3-pil python3-numpy
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev man-db lintian mandoc binutils util-linux
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
