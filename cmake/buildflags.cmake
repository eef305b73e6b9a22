# PIKURO_DPKG_BUILDFLAGS: compile and link with the flags that dpkg-buildflags gives Debian's
# packages, hardening included in full (fortified functions, stack protector, read-only
# relocations bound at start). The "game" preset, from which the .deb is made, turns it on;
# without dpkg-dev (which making a .deb needs anyway) the game builds with CMake's own flags.
option(PIKURO_DPKG_BUILDFLAGS "Compile and link with dpkg-buildflags' flags, hardening=+all (dpkg-dev)" OFF)
find_program(PIKURO_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
if(PIKURO_DPKG_BUILDFLAGS AND NOT PIKURO_DPKG_BUILDFLAGS_PROGRAM)
  message(STATUS "dpkg-buildflags not found (dpkg-dev): building with CMake's own flags")
elseif(PIKURO_DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            "${PIKURO_DPKG_BUILDFLAGS_PROGRAM}" --get ${kind}
                    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()
