# What `cmake --install` puts under the prefix, and the .deb that CPack makes of it: the game,
# its assets, its menu entry, its icons and its AppStream description. Only the game is
# installed; tests and tools stay in the build tree.
include(GNUInstallDirs)

set(PIKURO_APP_ID "com.tintalino.pikuro")
set(PIKURO_HOMEPAGE "https://play.google.com/store/apps/developer?id=Tintalino+Juegos"
    CACHE STRING "The game's home page, for the AppStream description")
set(PIKURO_SCREENSHOTS_URL "https://raw.githubusercontent.com/tintalino/pikuro/main/docs"
    CACHE STRING "Where docs/menu.png and docs/question.png are published, for the AppStream description")
# The date of the release that PROJECT_VERSION names: fixed, so that a build is reproducible.
set(PIKURO_RELEASE_DATE "2026-12-30")

# The installed game finds its assets from its own place: this path, relative to bindir.
set(PIKURO_INSTALLED_ASSETS "${CMAKE_INSTALL_DATADIR}/pikuro/assets")
file(RELATIVE_PATH PIKURO_ASSETS_FROM_BIN "/${CMAKE_INSTALL_BINDIR}" "/${PIKURO_INSTALLED_ASSETS}")
target_compile_definitions(pikuro_desktop PRIVATE PIKURO_ASSETS_FROM_BIN="${PIKURO_ASSETS_FROM_BIN}")

configure_file(packaging/${PIKURO_APP_ID}.metainfo.xml.in ${PIKURO_APP_ID}.metainfo.xml @ONLY)
set(PIKURO_METAINFO "${CMAKE_CURRENT_BINARY_DIR}/${PIKURO_APP_ID}.metainfo.xml")
set(PIKURO_DESKTOP_ENTRY "${CMAKE_CURRENT_SOURCE_DIR}/packaging/${PIKURO_APP_ID}.desktop")

# Two packages, as Debian splits a game: `game` (the program, its menu entry, icons, AppStream
# description and manual page) and `data` (the assets, the same on every architecture).
install(TARGETS pikuro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY assets/ DESTINATION ${PIKURO_INSTALLED_ASSETS} COMPONENT data)
install(FILES ${PIKURO_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${PIKURO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
foreach(size 48 128 256)
  install(FILES packaging/icons/${size}x${size}/pikuro.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PIKURO_APP_ID}.png COMPONENT game)
endforeach()
install(FILES packaging/icons/pikuro.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PIKURO_APP_ID}.svg COMPONENT game)

# The package's maintainer, in the copyright file, the changelog and the .deb's control file.
set(PIKURO_MAINTAINER "Tintalino Juegos <pikuro@tintalino.invalid>"
    CACHE STRING "The packages' maintainer: \"name <address>\" (a packager sets their own)")
set(PIKURO_DEB_REVISION "1" CACHE STRING "The Debian revision of the packages (VERSION-REVISION)")
include(cmake/package_docs.cmake)

# The .deb files: `cpack` in the build folder. The game's dependencies are the Debian runtime
# libraries that it is linked against, found by dpkg-shlibdeps, and its data package.
set(CPACK_PACKAGE_NAME "pikuro")
set(CPACK_PACKAGE_VENDOR "Tintalino Juegos")
set(CPACK_PACKAGE_CONTACT "${PIKURO_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PIKURO_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${PIKURO_DEB_REVISION}")
# An educational game for young children, its program in /usr/bin as the prefix's bin/ is
# everywhere else (see the README's Install section).
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(_pikuro_deb_version "${PROJECT_VERSION}-${PIKURO_DEB_REVISION}")
set(CPACK_DEBIAN_GAME_PACKAGE_NAME "pikuro")
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "pikuro-data (= ${_pikuro_deb_version})")
set(CPACK_DEBIAN_GAME_DESCRIPTION "sound quiz for young children
A child hears a sound and taps, out of four pictures, the thing that makes
it: a duck, a cow, a drum, a steam train. Three levels of 44 questions,
progress kept on the computer, in Spanish and English. It plays with a
mouse, a touch screen or the keyboard, and shows no ads.")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME "pikuro-data")
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE "all")
set(CPACK_DEBIAN_DATA_DESCRIPTION "sound quiz for young children - data
The recordings, pictures and fonts of Pikuro, a sound quiz for young
children, with their credits and licences.")
include(CPack)
