# The packages' documents, each made at build time from the project's own source by
# tools/package_docs.py: the copyright file (DEP-5) from assets/CREDITS.md and assets/licenses/,
# the upstream and Debian changelogs from CHANGELOG.md, and the manual page pikuro(6) from the
# game's --help. Each package keeps its copyright and changelogs in /usr/share/doc/<package>.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_docs "${CMAKE_CURRENT_BINARY_DIR}/package-docs")
set(_tool "${CMAKE_CURRENT_SOURCE_DIR}/tools/package_docs.py")
file(MAKE_DIRECTORY "${_docs}")
file(GLOB _licences CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/assets/licenses/*")
set(_tool_sources "${_tool}" "${CMAKE_CURRENT_SOURCE_DIR}/tools/lib/dep5.py"
    "${CMAKE_CURRENT_SOURCE_DIR}/tools/lib/debian_changelog.py" "${CMAKE_CURRENT_SOURCE_DIR}/tools/lib/manpage.py")
add_custom_command(
  OUTPUT "${_docs}/copyright"
  COMMAND Python3::Interpreter "${_tool}" copyright "${_docs}/copyright"
          --contact "${PIKURO_MAINTAINER}" --source "${PIKURO_HOMEPAGE}"
  DEPENDS ${_tool_sources} "${CMAKE_CURRENT_SOURCE_DIR}/assets/CREDITS.md" ${_licences}
  COMMENT "Copyright file from assets/CREDITS.md" VERBATIM)
add_custom_command(
  OUTPUT "${_docs}/changelog.gz" "${_docs}/changelog.Debian.gz"
  COMMAND Python3::Interpreter "${_tool}" changelog "${_docs}/changelog.gz" "${_docs}/changelog.Debian.gz"
          --version "${PROJECT_VERSION}" --date "${PIKURO_RELEASE_DATE}" --revision "${PIKURO_DEB_REVISION}"
          --package pikuro --maintainer "${PIKURO_MAINTAINER}"
  DEPENDS ${_tool_sources} "${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md"
  COMMENT "Changelogs from CHANGELOG.md" VERBATIM)
add_custom_command(
  OUTPUT "${_docs}/pikuro.6.gz"
  COMMAND Python3::Interpreter "${_tool}" manpage "${_docs}/pikuro.6.gz" --game "$<TARGET_FILE:pikuro>"
          --date "${PIKURO_RELEASE_DATE}"
  DEPENDS ${_tool_sources} pikuro
  COMMENT "Manual page from pikuro --help" VERBATIM)
add_custom_target(pikuro_package_docs ALL
  DEPENDS "${_docs}/copyright" "${_docs}/changelog.gz" "${_docs}/changelog.Debian.gz" "${_docs}/pikuro.6.gz")

install(FILES "${_docs}/pikuro.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
set(_data_docdir "${CMAKE_INSTALL_DATAROOTDIR}/doc/pikuro-data")
foreach(component_docdir "game;${CMAKE_INSTALL_DOCDIR}" "data;${_data_docdir}")
  list(GET component_docdir 0 component)
  list(GET component_docdir 1 docdir)
  install(FILES "${_docs}/copyright" "${_docs}/changelog.gz" DESTINATION ${docdir} COMPONENT ${component})
  # Debian's own changelog goes only into the packages.
  install(FILES "${_docs}/changelog.Debian.gz" DESTINATION ${docdir} COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)
# What lintian reports that is so on purpose, each with its reason (packaging/deb/).
foreach(package_component "pikuro;game" "pikuro-data;data")
  list(GET package_component 0 package)
  list(GET package_component 1 component)
  install(FILES packaging/deb/${package}.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
          RENAME ${package} COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()
