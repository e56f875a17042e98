# Installing the game (cmake --install) and its Debian package (cpack, `make package`).
# The layout is Debian's for games: games/towerhold, share/games/towerhold (the assets, found beside
# the executable at run time), the desktop entry, the icon theme's sizes and the man page.
include(GNUInstallDirs)

install(TARGETS towerhold RUNTIME DESTINATION ${TOWERHOLD_BIN_DESTINATION})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${TOWERHOLD_DATA_DESTINATION})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/towerhold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
# The icon is painted by the game's own art code when the package is built.
set(icon_dir ${CMAKE_BINARY_DIR}/packaging/icons)
add_custom_command(OUTPUT ${icon_dir}/48x48/apps/towerhold.png
                   COMMAND towerhold-icon ${icon_dir}
                   DEPENDS towerhold-icon
                   COMMENT "Painting the game's icon")
# Debian wants manual pages compressed, and reproducibly so (no name or time stamp in the file).
set(man_page ${CMAKE_BINARY_DIR}/packaging/towerhold.6.gz)
add_custom_command(OUTPUT ${man_page}
                   COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/towerhold.6 > ${man_page}
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/towerhold.6)
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${changelog}
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(towerhold-package-files ALL DEPENDS ${icon_dir}/48x48/apps/towerhold.png ${man_page} ${changelog})
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME towerhold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(TOWERHOLD_MAINTAINER "Towerhold developers <developers@towerhold.org>" CACHE STRING
    "Maintainer of the Debian package: name and e-mail address")
set(CPACK_PACKAGE_CONTACT "${TOWERHOLD_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tower-conquest strategy game")
set(CPACK_PACKAGE_DESCRIPTION "Towerhold is a single-player 2D strategy game. Your towers breed soldiers;
drag from a tower to stream them into neutral and enemy towers, upgrade towers
and archers in battle, beat the troll on boss levels, and between battles climb
the level map and build up your castle.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from what the binary really links (dpkg-shlibdeps); the font is read by path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

# The package as Debian would check it. Not for sanitizer builds: their binary is not one to ship.
if(NOT TOWERHOLD_SANITIZE)
  add_test(NAME Package.BuildsAndPassesDebiansChecks
           COMMAND bash ${CMAKE_SOURCE_DIR}/packaging/check-package ${CMAKE_BINARY_DIR})
endif()
