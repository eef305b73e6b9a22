#pragma once
#include <string>
#include <string_view>

namespace pikuro::sdl {

// Why the bytes of a picture file are no whole picture, or "" when they look whole: for a PNG
// every chunk lies inside the file with its CRC right and the last is IEND; for a WebP the
// RIFF size is the file's. The work is one pass over the bytes. The system's PNG decoder
// reads on past the end of a file cut inside a chunk, for ever, warning at every chunk; the
// game asks this first and never gives it such a file.
std::string picture_fault(std::string_view bytes);

}  // namespace pikuro::sdl
