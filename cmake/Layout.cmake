# SPDX-License-Identifier: GPL-3.0-or-later
# Where installing puts the game's program and its data, as two cache variables under the
# prefix: bin and share/ghoulmarch by default, games and share/games/ghoulmarch in Debian's games
# layout (scripts/deb.sh). The program is told the way from its own folder to its data
# (GM_DATA_FROM_PROGRAM), so an installed game finds its data wherever the prefix is.
include(GNUInstallDirs)

set(GM_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
    "Folder of the installed game's program, under the prefix (Debian's layout: games)")
set(GM_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/ghoulmarch" CACHE STRING
    "Folder that holds the installed game's data/ folder, under the prefix (Debian's layout: share/games/ghoulmarch)")

# Relative when both folders are, so the installed tree can be moved or installed under another
# prefix than the one configured (cmake --install --prefix, a package's staging folder).
if(IS_ABSOLUTE "${GM_INSTALL_DATADIR}")
  set(GM_DATA_FROM_PROGRAM "${GM_INSTALL_DATADIR}")
elseif(IS_ABSOLUTE "${GM_INSTALL_BINDIR}")
  set(GM_DATA_FROM_PROGRAM "${CMAKE_INSTALL_PREFIX}/${GM_INSTALL_DATADIR}")
else()
  file(RELATIVE_PATH GM_DATA_FROM_PROGRAM "/${GM_INSTALL_BINDIR}" "/${GM_INSTALL_DATADIR}")
endif()
