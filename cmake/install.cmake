# What `cmake --install` puts under the prefix, and the .deb that CPack makes of it: the game,
# its assets, its menu entry, its icons and its AppStream description. Only the game is
# installed; tests and tools stay in the build tree.
include(GNUInstallDirs)

set(PIKURO_APP_ID "com.tintalino.pikuro")
# The same address as settings::homepage, where the desktop's More games and Share lead
# (tests/desktop/homepage_test.cpp keeps the two together).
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

install(TARGETS pikuro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY assets/ DESTINATION ${PIKURO_INSTALLED_ASSETS} COMPONENT game)
install(FILES ${PIKURO_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${PIKURO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
foreach(size 48 128 256)
  install(FILES packaging/icons/${size}x${size}/pikuro.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PIKURO_APP_ID}.png COMPONENT game)
endforeach()
install(FILES packaging/icons/pikuro.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PIKURO_APP_ID}.svg COMPONENT game)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright COMPONENT game)

# The .deb: `cpack -G DEB` in the build folder. Its dependencies are the Debian runtime
# libraries that the game is linked against, found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME "pikuro")
set(CPACK_PACKAGE_VENDOR "Tintalino Juegos")
set(CPACK_PACKAGE_CONTACT "Tintalino Juegos" CACHE STRING "The .deb's maintainer: name <address>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sound quiz for young children")
set(CPACK_PACKAGE_DESCRIPTION "A child hears a sound and taps, out of four pictures, the thing that makes it.
Three levels of 44 questions, progress kept on the computer, in Spanish and English.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PIKURO_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
