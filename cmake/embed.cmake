# pikuro_embed(FILE OUT NAME): writes OUT, a C++ include that defines
# `inline constexpr unsigned char NAME[]` with FILE's bytes. Done at configure time; a change
# of FILE configures again.
function(pikuro_embed file out name)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
         bytes "${bytes}")
  file(RELATIVE_PATH from "${CMAKE_SOURCE_DIR}" "${file}")
  file(CONFIGURE OUTPUT "${out}" CONTENT "// Generated from ${from} by cmake/embed.cmake.\ninline constexpr unsigned char ${name}[] = {\n${bytes}\n};\n")
endfunction()
