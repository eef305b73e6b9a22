# SDL2 and its companions as one target, pikuro::sdl_libs. PIKURO_SDL_FIND chooses how they
# are found: CONFIG (their CMake packages, as SDL's own builds and Debian install them),
# PKGCONFIG (their .pc files), or AUTO (CMake packages when all four are there, else
# pkg-config).
set(PIKURO_SDL_FIND "AUTO" CACHE STRING "How to find SDL2: AUTO, CONFIG or PKGCONFIG")
set_property(CACHE PIKURO_SDL_FIND PROPERTY STRINGS AUTO CONFIG PKGCONFIG)

add_library(pikuro_sdl_libs INTERFACE)
add_library(pikuro::sdl_libs ALIAS pikuro_sdl_libs)

if(NOT PIKURO_SDL_FIND STREQUAL "PKGCONFIG")
  set(_pikuro_sdl_required "")
  if(PIKURO_SDL_FIND STREQUAL "CONFIG")
    set(_pikuro_sdl_required REQUIRED)
  endif()
  find_package(SDL2 CONFIG ${_pikuro_sdl_required} QUIET)
  find_package(SDL2_image CONFIG ${_pikuro_sdl_required} QUIET)
  find_package(SDL2_ttf CONFIG ${_pikuro_sdl_required} QUIET)
  find_package(SDL2_mixer CONFIG ${_pikuro_sdl_required} QUIET)
  if(TARGET SDL2::SDL2 AND TARGET SDL2_image::SDL2_image AND TARGET SDL2_ttf::SDL2_ttf
     AND TARGET SDL2_mixer::SDL2_mixer)
    target_link_libraries(pikuro_sdl_libs INTERFACE
      SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer SDL2::SDL2)
    set(PIKURO_SDL_FOUND_BY "CMake packages")
  endif()
endif()

if(NOT PIKURO_SDL_FOUND_BY)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
  target_link_libraries(pikuro_sdl_libs INTERFACE PkgConfig::SDL2)
  set(PIKURO_SDL_FOUND_BY "pkg-config")
endif()
message(STATUS "SDL2 found through ${PIKURO_SDL_FOUND_BY}")
