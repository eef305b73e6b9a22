# The browser build: the game compiled to WebAssembly, and the site that serves it (the page,
# its manifest and icons, the service worker, and the assets as separate files).
file(GLOB PIKURO_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp src/platform/browser/*.cpp)
add_executable(pikuro_web ${PIKURO_WEB_SOURCES})
target_link_libraries(pikuro_web PRIVATE pikuro_sdl pikuro_services)
set(PIKURO_WEB_SITE "${CMAKE_CURRENT_BINARY_DIR}/site")
set_target_properties(pikuro_web PROPERTIES
  OUTPUT_NAME pikuro SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PIKURO_WEB_SITE}")
target_link_options(pikuro_web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # What the page calls: the game's start, its back key, the page's visibility, and the
  # probes the tests read.
  "-sEXPORTED_FUNCTIONS=_main,_pikuro_web_start,_pikuro_web_step,_pikuro_web_back,_pikuro_web_visible,_pikuro_web_screen,_pikuro_web_background,_pikuro_web_frame,_pikuro_web_right_place,_pikuro_web_context_restored,_pikuro_web_work"
  "-sEXPORTED_RUNTIME_METHODS=addRunDependency,removeRunDependency,UTF8ToString"
  # main() returns once the game is set up; the game lives on in the page's frames.
  -sEXIT_RUNTIME=0)

# The site beside the code: page files, assets with their list, and the service worker
# stamped with this build's version. Made again whenever the game, a page file or an asset
# changes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB PIKURO_WEB_PAGE_FILES CONFIGURE_DEPENDS web/*.* web/icons/*.png)
file(GLOB_RECURSE PIKURO_WEB_ASSET_FILES CONFIGURE_DEPENDS assets/*)
add_custom_command(
  OUTPUT "${PIKURO_WEB_SITE}/files.json"
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/web/make_site.py"
          --page "${CMAKE_CURRENT_SOURCE_DIR}/web" --assets "${PIKURO_ASSETS_DIR}" --site "${PIKURO_WEB_SITE}"
  DEPENDS pikuro_web ${PIKURO_WEB_PAGE_FILES} ${PIKURO_WEB_ASSET_FILES}
  COMMENT "Assembling the site in ${PIKURO_WEB_SITE}"
  VERBATIM)
add_custom_target(pikuro_web_site ALL DEPENDS "${PIKURO_WEB_SITE}/files.json")
