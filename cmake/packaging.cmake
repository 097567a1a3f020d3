# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT
# Installing the game as a desktop program, and its Debian package.
#
# The development build finds its assets below the working directory. A build for installing
# (KLUCKERHOF_PACKAGE=ON) instead reads them from the data folder of its install prefix, fixed
# when it is configured, so the installed game starts from any directory, e.g. its menu entry.
# Because the folder is compiled in, install with the prefix the build was configured with.

include(GNUInstallDirs)

option(KLUCKERHOF_PACKAGE "Build the game for installing: assets come from the installed data folder" OFF)

set(KLUCKERHOF_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/kluckerhof)
if(KLUCKERHOF_PACKAGE)
  # Only the one source that forms asset paths depends on the prefix, so changing it is cheap.
  set_property(SOURCE game/assets.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    KLUCKERHOF_INSTALLED_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/kluckerhof")
else()
  install(CODE [[message(WARNING "This build looks for its assets in the working directory; configure with -DKLUCKERHOF_PACKAGE=ON to install a game that starts from anywhere.")]])
endif()

install(TARGETS kluckerhof RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Only what the game loads: the picture sources and the icon stay out of the data folder.
file(GLOB KLUCKERHOF_ASSET_FILES CONFIGURE_DEPENDS assets/*.png assets/*.wav)
list(REMOVE_ITEM KLUCKERHOF_ASSET_FILES ${PROJECT_SOURCE_DIR}/assets/kluckerhof.png)
install(FILES ${KLUCKERHOF_ASSET_FILES} DESTINATION ${KLUCKERHOF_DATA_DESTINATION}/assets)

install(FILES packaging/kluckerhof.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/kluckerhof.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
# The self-contained copy: assets/src/kluckerhof.svg draws the hen from a file beside it.
install(FILES packaging/kluckerhof.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# A package of a development build could not find its assets, so cpack is only offered here.
if(KLUCKERHOF_PACKAGE)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME kluckerhof)
  set(CPACK_PACKAGE_VENDOR "Team Kluckerhof")
  set(CPACK_PACKAGE_CONTACT "Team Kluckerhof <kluckerhof@localhost>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: rescue the chickens / Legespiel: rette die Hühner")
  set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description.txt)
  # The package must land where the compiled-in data folder points.
  set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Fonts are looked up by name, so no library dependency brings them; the default font is needed.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
  include(CPack)
else()
  file(WRITE ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    "message(FATAL_ERROR \"This build reads its assets from the working directory, so it cannot be "
    "packaged: configure with -DKLUCKERHOF_PACKAGE=ON and -DCMAKE_INSTALL_PREFIX=/usr.\")\n")
endif()
