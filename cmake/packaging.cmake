# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT
# Installing the game as a desktop program, and its Debian package.
#
# The development build finds its assets below the working directory. A build for installing
# (KLUCKERHOF_PACKAGE=ON) instead reads them from the data folder of its install prefix, fixed
# when it is configured, so the installed game starts from any directory, e.g. its menu entry.
# Because the folder is compiled in, install with the prefix the build was configured with.
#
# The layout is the one Debian gives games: the program in <prefix>/games, its data in
# <prefix>/share/games/kluckerhof, the manual pages in section 6.

include(GNUInstallDirs)

option(KLUCKERHOF_PACKAGE "Build the game for installing: assets come from the installed data folder" OFF)

set(KLUCKERHOF_GAMES_DESTINATION games)
set(KLUCKERHOF_FULL_GAMESDIR ${CMAKE_INSTALL_PREFIX}/${KLUCKERHOF_GAMES_DESTINATION})
set(KLUCKERHOF_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/games/kluckerhof)
if(KLUCKERHOF_PACKAGE)
  # Only the one source that forms asset paths depends on the prefix, so changing it is cheap.
  set_property(SOURCE game/assets.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    KLUCKERHOF_INSTALLED_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/games/kluckerhof")
else()
  install(CODE [[message(WARNING "This build looks for its assets in the working directory; configure with -DKLUCKERHOF_PACKAGE=ON to install a game that starts from anywhere.")]])
endif()

install(TARGETS kluckerhof RUNTIME DESTINATION ${KLUCKERHOF_GAMES_DESTINATION})

# Only what the game loads: the picture sources and the icon stay out of the data folder.
file(GLOB KLUCKERHOF_ASSET_FILES CONFIGURE_DEPENDS assets/*.png assets/*.wav)
list(REMOVE_ITEM KLUCKERHOF_ASSET_FILES ${PROJECT_SOURCE_DIR}/assets/kluckerhof.png)
install(FILES ${KLUCKERHOF_ASSET_FILES} DESTINATION ${KLUCKERHOF_DATA_DESTINATION}/assets)

# The menu entry names the program by its full path, so it starts whatever the prefix and PATH.
set(KLUCKERHOF_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(packaging/kluckerhof.desktop.in ${KLUCKERHOF_GENERATED}/kluckerhof.desktop @ONLY)
install(FILES ${KLUCKERHOF_GENERATED}/kluckerhof.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/kluckerhof.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
# The self-contained copy: assets/src/kluckerhof.svg draws the hen from a file beside it.
install(FILES packaging/kluckerhof.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/io.github.kluckerhof.kluckerhof.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the Debian changelog are installed compressed, as Debian wants them; -n keeps
# the name and time out of the gzip header, so the files are the same on every build.
configure_file(packaging/man/kluckerhof.6.in ${KLUCKERHOF_GENERATED}/man/kluckerhof.6 @ONLY)
configure_file(packaging/man/de/kluckerhof.6.in ${KLUCKERHOF_GENERATED}/man/de/kluckerhof.6 @ONLY)
configure_file(packaging/changelog ${KLUCKERHOF_GENERATED}/changelog.Debian COPYONLY)
set(KLUCKERHOF_COMPRESSED)
foreach(file man/kluckerhof.6 man/de/kluckerhof.6 changelog.Debian)
  add_custom_command(OUTPUT ${KLUCKERHOF_GENERATED}/${file}.gz
    COMMAND gzip -9 -n -k -f ${KLUCKERHOF_GENERATED}/${file}
    DEPENDS ${KLUCKERHOF_GENERATED}/${file}
    COMMENT "Compressing ${file}")
  list(APPEND KLUCKERHOF_COMPRESSED ${KLUCKERHOF_GENERATED}/${file}.gz)
endforeach()
add_custom_target(kluckerhof_compressed_docs ALL DEPENDS ${KLUCKERHOF_COMPRESSED})
install(FILES ${KLUCKERHOF_GENERATED}/man/kluckerhof.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${KLUCKERHOF_GENERATED}/man/de/kluckerhof.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man6)
install(FILES packaging/copyright ${KLUCKERHOF_GENERATED}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kluckerhof)

# The package's version is the upstream one plus the Debian revision of the changelog's newest
# entry, which must be about this version.
file(STRINGS packaging/changelog KLUCKERHOF_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT KLUCKERHOF_CHANGELOG_TOP MATCHES "^kluckerhof \\(([^-]+)-([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog must start with an entry \"kluckerhof (<version>-<revision>) ...\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's newest entry is for ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
set(KLUCKERHOF_DEBIAN_REVISION ${CMAKE_MATCH_2})

# A package of a development build could not find its assets, so cpack is only offered here.
if(KLUCKERHOF_PACKAGE)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME kluckerhof)
  set(CPACK_PACKAGE_VENDOR "Team Kluckerhof")
  # The team has no mail domain yet. The reserved .invalid domain (RFC 6761) says plainly that this
  # address reaches nobody, rather than borrowing somebody else's domain; packaging/changelog
  # signs with the same. Put the team's real address in both once it has one.
  set(CPACK_PACKAGE_CONTACT "Team Kluckerhof <team@kluckerhof.invalid>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: rescue the chickens / Legespiel: rette die Hühner")
  set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description.txt)
  # The package must land where the compiled-in data folder points.
  set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE ${KLUCKERHOF_DEBIAN_REVISION})
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Packages no library dependency brings, one a line: fonts are looked up by name, and the
  # default font (DejaVu Sans Condensed, from the extra set) is needed.
  set(KLUCKERHOF_PACKAGE_DEPENDS
    fonts-dejavu-core
    fonts-dejavu-extra
  )
  list(JOIN KLUCKERHOF_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
  include(CPack)
else()
  file(WRITE ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    "message(FATAL_ERROR \"This build reads its assets from the working directory, so it cannot be "
    "packaged: configure with -DKLUCKERHOF_PACKAGE=ON and -DCMAKE_INSTALL_PREFIX=/usr.\")\n")
endif()
