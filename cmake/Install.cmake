# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under the prefix, and the Debian package `cpack -G DEB` makes of it:
# the game in bin/, its data in share/ghoulmarch/data/ (found from the program as
# ../share/ghoulmarch), the desktop entry, the icons, the AppStream metadata and the manual page.
if(NOT TARGET ghoulmarch)
  return()
endif()

include(GNUInstallDirs)

# Installing (and so cpack) takes the game as built instead of first building every test and
# benchmark of the tree; build the game (or everything) before installing.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The two fonts come from Debian's packages (the .deb depends on them); the game reads them
# through links in its data folder, as scripts/fonts.sh makes them in the source tree.
set(GM_FONT_VERA "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf"
    CACHE FILEPATH "Vera.ttf as the ttf-bitstream-vera package installs it")
set(GM_FONT_BLACKLETTER "/usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf"
    CACHE FILEPATH "The Blankenburg face as the fonts-blankenburg package installs it")

set(gm_share "${CMAKE_INSTALL_DATADIR}")
install(TARGETS ghoulmarch RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION "${gm_share}/ghoulmarch/data"
        PATTERN "icons" EXCLUDE PATTERN "fonts" EXCLUDE)
install(CODE "
  set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${gm_share}/ghoulmarch/data/fonts\")
  file(MAKE_DIRECTORY \"\${fonts}\")
  message(STATUS \"Linking: \${fonts}/Vera.ttf -> ${GM_FONT_VERA}\")
  file(CREATE_LINK \"${GM_FONT_VERA}\" \"\${fonts}/Vera.ttf\" SYMBOLIC)
  message(STATUS \"Linking: \${fonts}/BlackLetter.ttf -> ${GM_FONT_BLACKLETTER}\")
  file(CREATE_LINK \"${GM_FONT_BLACKLETTER}\" \"\${fonts}/BlackLetter.ttf\" SYMBOLIC)
")
install(FILES "${CMAKE_SOURCE_DIR}/dist/ghoulmarch.desktop" DESTINATION "${gm_share}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/dist/org.ghoulmarch.Ghoulmarch.metainfo.xml"
        DESTINATION "${gm_share}/metainfo")
install(FILES "${CMAKE_SOURCE_DIR}/dist/ghoulmarch.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES "${CMAKE_SOURCE_DIR}/data/icons/ghoulmarch-${size}.png"
          DESTINATION "${gm_share}/icons/hicolor/${size}x${size}/apps" RENAME ghoulmarch.png)
endforeach()

set(CPACK_PACKAGE_NAME ghoulmarch)
set(CPACK_PACKAGE_VENDOR "Ghoulmarch developers")
set(CPACK_PACKAGE_CONTACT "Ghoulmarch developers <ghoulmarch@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling zombie shooter")
set(CPACK_PACKAGE_DESCRIPTION
    "Walk and jump through lit, 3D-backed levels, blast zombies with a shotgun and bouncing\n"
    "grenades, pick up power-ups, talk to two strangers, take the map jumps and kill the boss.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links (GLFW, GL, GLU, FreeType, libpng, libdeflate, the C++
# runtime) are found by dpkg-shlibdeps; the fonts it only reads are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2_mixer is loaded at run time (src/platform/sound_library.h), so the scan of the linked
# libraries does not see it: it is named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ttf-bitstream-vera, fonts-blankenburg, libsdl2-mixer-2.0-0")
include(CPack)
