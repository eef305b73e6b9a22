# Tests of the game as a user installs it and builds it: into a scratch prefix with `cmake --install`, and
# from the .deb that CPack makes; each started headless from another folder. And the menu
# entry and the AppStream description as their validators read them.
set(_pikuro_install_env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
add_test(NAME install.prefix
         COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/install/installed_game.sh" "${CMAKE_CURRENT_BINARY_DIR}"
                 "${PROJECT_VERSION}")
add_test(NAME install.deb
         COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/install/deb_package.sh" "${CMAKE_CURRENT_BINARY_DIR}")
# Both read the whole build tree's install rules; CPack also runs them, so one at a time.
set_tests_properties(install.prefix install.deb PROPERTIES ENVIRONMENT "${_pikuro_install_env}" RUN_SERIAL ON)

add_test(NAME install.metainfo_valid COMMAND appstreamcli validate --no-net --pedantic "${PIKURO_METAINFO}")
add_test(NAME install.desktop_entry_valid COMMAND desktop-file-validate "${PIKURO_DESKTOP_ENTRY}")

# Both ways of finding SDL2 configure the game.
add_test(NAME build.sdl_by_cmake_packages
         COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/install/sdl_find.sh" "${CMAKE_CURRENT_SOURCE_DIR}" CONFIG
                 "CMake packages")
add_test(NAME build.sdl_by_pkg_config
         COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/install/sdl_find.sh" "${CMAKE_CURRENT_SOURCE_DIR}" PKGCONFIG
                 "pkg-config")
