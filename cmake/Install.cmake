# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under the prefix, and the Debian package `cpack -G DEB` makes of it:
# the game in GM_INSTALL_BINDIR, its data in GM_INSTALL_DATADIR/data (cmake/Layout.cmake), and
# where every desktop looks for them the desktop entry, the icons, the AppStream metadata, the
# gzipped manual page, the copyright and the changelog. The .deb takes Debian's games layout
# (scripts/deb.sh configures it): /usr/games, /usr/share/games/ghoulmarch.
if(NOT TARGET ghoulmarch)
  return()
endif()

# Installing (and so cpack) takes the game as built instead of first building every test and
# benchmark of the tree; build the game (or everything) before installing.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The two fonts come from Debian's packages (the .deb depends on them); the game reads them
# through links in its data folder, as scripts/fonts.sh makes them in the source tree.
set(GM_FONT_VERA "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf"
    CACHE FILEPATH "Vera.ttf as the ttf-bitstream-vera package installs it")
set(GM_FONT_BLACKLETTER "/usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf"
    CACHE FILEPATH "The Blankenburg face as the fonts-blankenburg package installs it")

# The manual page and the changelog are shipped gzipped, without a name or time stamp inside,
# so the same sources make the same package. They are made with the game.
set(gm_dist "${CMAKE_BINARY_DIR}/dist")
set(gm_gzipped)
foreach(pair "dist/ghoulmarch.6|ghoulmarch.6.gz"
             "dist/ghoulmarch-mapmaker.6|ghoulmarch-mapmaker.6.gz" "debian/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT "${gm_dist}/${to}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${gm_dist}"
    COMMAND gzip -9nc "${CMAKE_SOURCE_DIR}/${from}" > "${gm_dist}/${to}"
    DEPENDS "${CMAKE_SOURCE_DIR}/${from}"
    COMMENT "Compressing ${from}")
  list(APPEND gm_gzipped "${gm_dist}/${to}")
endforeach()
add_custom_target(ghoulmarch_dist_files DEPENDS ${gm_gzipped})
add_dependencies(ghoulmarch ghoulmarch_dist_files)

set(gm_share "${CMAKE_INSTALL_DATADIR}")
set(gm_doc "${gm_share}/doc/ghoulmarch")
install(TARGETS ghoulmarch ghoulmarch-mapmaker RUNTIME DESTINATION "${GM_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION "${GM_INSTALL_DATADIR}/data"
        PATTERN "icons" EXCLUDE PATTERN "fonts" EXCLUDE)
# A font link is relative where it stays inside one top folder (/usr/share/games/... to
# /usr/share/fonts/..., as Debian's policy asks) and absolute where it leaves it (~/.local to
# /usr), so it resolves wherever the prefix is. Decided when installing, from the final prefix
# (a package's staging folder comes in DESTDIR).
install(CODE "
  set(data \"${GM_INSTALL_DATADIR}\")
  if(NOT IS_ABSOLUTE \"\${data}\")
    set(data \"\${CMAKE_INSTALL_PREFIX}/\${data}\")
  endif()
  set(fonts \"\${data}/data/fonts\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${fonts}\")
  foreach(pair \"Vera.ttf|${GM_FONT_VERA}\" \"BlackLetter.ttf|${GM_FONT_BLACKLETTER}\")
    string(REPLACE \"|\" \";\" pair \"\${pair}\")
    list(GET pair 0 name)
    list(GET pair 1 target)
    string(REGEX MATCH \"^/[^/]*\" top_link \"\${fonts}\")
    string(REGEX MATCH \"^/[^/]*\" top_font \"\${target}\")
    if(top_link STREQUAL top_font)
      file(RELATIVE_PATH target \"\${fonts}\" \"\${target}\")
    endif()
    message(STATUS \"Linking: \$ENV{DESTDIR}\${fonts}/\${name} -> \${target}\")
    file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${fonts}/\${name}\" SYMBOLIC)
  endforeach()
")
install(FILES "${CMAKE_SOURCE_DIR}/dist/ghoulmarch.desktop" DESTINATION "${gm_share}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/dist/org.ghoulmarch.ghoulmarch.metainfo.xml"
        DESTINATION "${gm_share}/metainfo")
install(FILES "${gm_dist}/ghoulmarch.6.gz" "${gm_dist}/ghoulmarch-mapmaker.6.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_SOURCE_DIR}/debian/copyright" "${gm_dist}/changelog.gz"
        DESTINATION "${gm_doc}")
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES "${CMAKE_SOURCE_DIR}/data/icons/ghoulmarch-${size}.png"
          DESTINATION "${gm_share}/icons/hicolor/${size}x${size}/apps" RENAME ghoulmarch.png)
endforeach()

set(CPACK_PACKAGE_NAME ghoulmarch)
set(CPACK_PACKAGE_VENDOR "Ghoulmarch developers")
set(CPACK_PACKAGE_CONTACT "Ghoulmarch developers <developers@ghoulmarch.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://ghoulmarch.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling zombie shooter")
# The lines of the long description stay within 80 columns with the space dpkg puts before each.
set(CPACK_PACKAGE_DESCRIPTION
    "Walk and jump through lit, 3D-backed graveyards, catacombs and a chapel,\n"
    "and blast the walking dead with a shotgun and bouncing grenades. A bite\n"
    "infects you: find the needle before the infection takes you. Pick up\n"
    "shells, grenades and health, talk to two strangers, take the map jumps\n"
    "and kill the boss, Vexil.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The program ships stripped; scripts/deb.sh keeps its debug symbols in a file beside the .deb.
# (CPack's own -dbgsym package is not used: the one CMake 3.25 makes lists its staging folder in
# its md5sums and has no copyright, which lintian rejects.)
set(CPACK_STRIP_FILES ON)
# The libraries the program links (GLFW, GL, GLU, FreeType, libpng, libdeflate, the C++
# runtime) are found by dpkg-shlibdeps; the fonts it only reads are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2_mixer is loaded at run time (src/platform/sound_library.h), so the scan of the linked
# libraries does not see it: it is named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ttf-bitstream-vera, fonts-blankenburg, libsdl2-mixer-2.0-0")
# A .deb in another layout would put a game where Debian's games do not go: cpack refuses it.
if(GM_INSTALL_BINDIR STREQUAL "games" AND GM_INSTALL_DATADIR STREQUAL "share/games/ghoulmarch")
  set(GM_DEBIAN_LAYOUT ON)
else()
  set(GM_DEBIAN_LAYOUT OFF)
endif()
configure_file("${CMAKE_SOURCE_DIR}/cmake/CPackProject.cmake.in"
               "${CMAKE_BINARY_DIR}/CPackProject.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/CPackProject.cmake")
include(CPack)
