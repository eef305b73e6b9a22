#pragma once
// The game's colours in the renderer's bytes: to_sdl() for a draw's colour and alpha,
// apply_tint() for a picture or a line tinted once where it is kept.
#include <SDL.h>

#include "runtime/colour.hpp"

namespace pikuro::sdl {

// A colour and an alpha (each 0 to 1) in the renderer's bytes.
SDL_Color to_sdl(colour c, double alpha);
// Multiplies each pixel's colour of an ARGB8888 surface by `tint`, as the renderer's colour
// modulation would (white times a colour is that colour).
void apply_tint(SDL_Surface* s, colour tint);
// The same, shading from `top` on the first row to `bottom` on the last, as the renderer
// shades a picture whose top corners are tinted `top` and bottom ones `bottom`.
void apply_tint(SDL_Surface* s, colour top, colour bottom);

}  // namespace pikuro::sdl
