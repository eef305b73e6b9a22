# The browser build: the game compiled to WebAssembly, and the site that serves it (the page,
# its manifest and icons, the service worker, and the assets as separate files).
file(GLOB PIKURO_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_executable(pikuro_web ${PIKURO_WEB_SOURCES})
target_link_libraries(pikuro_web PRIVATE pikuro_sdl)
set(PIKURO_WEB_SITE "${CMAKE_CURRENT_BINARY_DIR}/site")
set_target_properties(pikuro_web PROPERTIES
  OUTPUT_NAME pikuro SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PIKURO_WEB_SITE}")
target_link_options(pikuro_web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "SHELL:-sEXPORTED_FUNCTIONS=[\"_main\",\"_pikuro_web_start\",\"_pikuro_web_back\",\"_pikuro_web_visible\"]"
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[\"addRunDependency\",\"removeRunDependency\"]"
  # The page's loader decides when the game starts; its text is the loader's, not emcc's.
  -sINVOKE_RUN=1
  -sEXIT_RUNTIME=0)

# The site beside the code: page files, assets with their list, and the service worker
# stamped with this build's version.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(TARGET pikuro_web POST_BUILD
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/web/make_site.py"
          --page "${CMAKE_CURRENT_SOURCE_DIR}/web" --assets "${PIKURO_ASSETS_DIR}" --site "${PIKURO_WEB_SITE}"
  COMMENT "Assembling the site in ${PIKURO_WEB_SITE}"
  VERBATIM)
