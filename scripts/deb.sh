#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game's Debian package: the game configured in Debian's games layout (/usr/games,
# /usr/share/games/ghoulmarch) with Debian's hardening flags (fortify, stack protector, relro,
# bindnow; the compiler makes PIE), then `cpack -G DEB`, which ships the program stripped. Its
# debug symbols are kept beside the .deb, in a .debug file of the same name that gdb reads
# (`gdb -s FILE /usr/games/ghoulmarch`, or the file copied to where its build id says:
# /usr/lib/debug/.build-id/xx/yyyy.debug).
#   scripts/deb.sh [build-folder]     (build-deb by default; kept, so a second run is quick)
# The last line printed is the path of the .deb. Check it with `lintian --pedantic FILE`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/fonts.sh
build="${1:-build-deb}"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGM_TESTS=OFF -DGM_BENCH=OFF \
  -DGM_INSTALL_BINDIR=games -DGM_INSTALL_DATADIR=share/games/ghoulmarch \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" --target ghoulmarch ghoulmarch-mapmaker -j "$(nproc)"
rm -f "$build"/ghoulmarch_*.deb "$build"/ghoulmarch_*.debug
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/ghoulmarch_*.deb)"
objcopy --only-keep-debug --compress-debug-sections "$build/bin/ghoulmarch" "${deb%.deb}.debug"
chmod 644 "${deb%.deb}.debug"
echo "$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
