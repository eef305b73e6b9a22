#pragma once
// A picture copied turned: the two textured triangles of a quad, drawn into 32-bit pixels
// as SDL's software renderer draws them (the very pixels its triangle blitter gives: the
// same cover rule, texture coordinates and blending), but a span of each row at a time and
// with the pixel formats known, rather than every pixel of the triangle's bounds decoded
// and tested one by one. Only pictures of one tint in ARGB8888, drawn into ARGB8888 or
// RGB888, are copied here; everything else is left to SDL.
#include <SDL.h>

#include <array>
#include <cstdint>

namespace pikuro::sdl {

// A triangle's corner as SDL's software renderer keeps it: its position in output pixels
// (whole pixels, doubled: one bit of fraction that is always 0), its texture pixel and its
// colour (SDL tints each pixel by the three corners' colours, weighed by where it lies).
struct turned_corner {
    int x = 0, y = 0;  // doubled output pixels
    int u = 0, v = 0;  // texture pixels
    SDL_Color colour{255, 255, 255, 255};
};

struct turned_target {
    std::uint32_t* pixels = nullptr;
    int w = 0, h = 0, pitch = 0;  // pitch in pixels
    bool has_alpha = false;       // ARGB8888; else RGB888 (its top byte kept at 0)
    SDL_Rect clip{};              // the pixels that may change
};

struct turned_source {
    const std::uint32_t* pixels = nullptr;  // ARGB8888
    int w = 0, h = 0, pitch = 0;            // pitch in pixels
    // Where its pixels are not fully transparent (all of it, unless told): a blended
    // triangle leaves the output as it is wherever its texture pixel lies outside.
    SDL_Rect visible{0, 0, 1 << 30, 1 << 30};
};

// True when the triangle's sums stay in the range the renderer computes them in (a picture
// of a few hundred pixels): only then are its pixels known to be the renderer's.
bool turned_fits(const std::array<turned_corner, 3>& corners);

// Draws one triangle of `src` into `dst` tinted by its corners' colours (their alphas too),
// blended when `blend`, else copied.
void turned_triangle(const turned_source& src, turned_target& dst,
                     std::array<turned_corner, 3> corners, bool blend);

}  // namespace pikuro::sdl
