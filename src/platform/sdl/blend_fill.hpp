#pragma once
#include <SDL.h>

#include <cstdint>

namespace pikuro::sdl {

// Blends `c` at its alpha over `area` of a surface in the RGB888 format, as SDL's software
// renderer blends a rectangle fill, to the bit: each channel becomes the colour times the
// alpha plus the pixel times the rest, each cut down to a whole 255th. SDL does this a pixel
// at a time; this works sixteen bytes at once where SSE2 is there. False (and nothing
// drawn) for any other format.
bool blend_fill(SDL_Surface* s, const SDL_Rect& area, SDL_Color c);

// The same fill blended over other pixels: `under` (RGB888 too, `area`'s size, rows
// `under_pitch` pixels apart) as if it had been copied into `area` first, in one pass. False
// (and nothing drawn) for any other format, or where `area` reaches past the surface.
bool blend_fill_over(SDL_Surface* s, const SDL_Rect& area, SDL_Color c, const std::uint32_t* under,
                     int under_pitch);

// The same fill blended in place, each row of `area` first copied to `keep` (`area`'s size,
// rows `keep_pitch` pixels apart) as it was: one pass where a copy and a blend were two.
bool blend_fill_keeping(SDL_Surface* s, const SDL_Rect& area, SDL_Color c, std::uint32_t* keep,
                        int keep_pitch);

}  // namespace pikuro::sdl
