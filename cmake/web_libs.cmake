# The browser build's SDL2, SDL2_image, SDL2_ttf and SDL2_mixer with the codecs they use, as one
# target, pikuro::sdl_libs: static WebAssembly libraries that scripts/web-deps builds from
# Debian's sources into a cache folder outside the tree. They are given by file path: a bare
# -lSDL2_mixer makes emcc reach for its own downloadable port instead.
if(DEFINED ENV{PIKURO_WEB_CACHE})
  set(_pikuro_web_cache "$ENV{PIKURO_WEB_CACHE}")
else()
  set(_pikuro_web_cache "$ENV{HOME}/.cache/pikuro-web")
endif()
set(PIKURO_WEB_PREFIX "${_pikuro_web_cache}/prefix" CACHE PATH
    "Where scripts/web-deps installed the browser build's libraries")

set(_pikuro_web_libs SDL2_image SDL2_ttf SDL2_mixer SDL2 webp png16 freetype z)
set(_pikuro_web_files "")
foreach(lib IN LISTS _pikuro_web_libs)
  set(file "${PIKURO_WEB_PREFIX}/lib/lib${lib}.a")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: run scripts/web-deps first (or scripts/web, which does)")
  endif()
  list(APPEND _pikuro_web_files "${file}")
endforeach()

add_library(pikuro_sdl_libs INTERFACE)
add_library(pikuro::sdl_libs ALIAS pikuro_sdl_libs)
# SDL2's own folder first: emscripten's sysroot carries old SDL 1 headers of the same names.
target_include_directories(pikuro_sdl_libs SYSTEM BEFORE INTERFACE
  "${PIKURO_WEB_PREFIX}/include/SDL2" "${PIKURO_WEB_PREFIX}/include")
target_link_libraries(pikuro_sdl_libs INTERFACE ${_pikuro_web_files})
target_link_options(pikuro_sdl_libs INTERFACE
  # SDL2 built outside emscripten's ports calls two JS helpers that emcc adds only for the
  # port; their names start with '$', which no build tool passes on intact, hence the file.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web_sdl_helpers.json")
message(STATUS "SDL2 for the browser from ${PIKURO_WEB_PREFIX}")
