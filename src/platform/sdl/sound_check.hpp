#pragma once
#include <string>
#include <string_view>

namespace pikuro::sdl {

// Why the bytes of an Ogg file are no whole stream, or "" when they look whole: every page
// starts where the last ended, its CRC is right, and the last page ends the stream. A file cut
// short decodes without a word, as a shorter sound; this tells it. Other files give "".
std::string sound_fault(std::string_view bytes);

}  // namespace pikuro::sdl
