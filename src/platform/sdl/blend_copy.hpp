#pragma once
// A picture with an alpha of its own blended pixel for pixel onto 32-bit pixels, as SDL's
// blitter blends an ARGB8888 surface onto an ARGB8888 or RGB888 one (blend mode BLEND, no
// tint): a fully transparent pixel leaves the output, an opaque one replaces it, and any
// other gives each byte (s * a >> 8) + (d * (255 - a) >> 8), the alpha byte's own taking
// 255 for a. SDL works a pixel at a time; this works eight at once where AVX2 is there,
// four where SSE2 is.
#include <cstdint>

namespace pikuro::sdl {

// Blends w x h pixels of `src` onto `dst`, each rows their pitch (in pixels) apart.
void blend_copy(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch, int w,
                int h);

// Whether the SDL in use blends as blend_copy() does, onto both output formats: checked once
// against SDL's own blit over every alpha. Where it does not (a build of SDL with another
// blitter), the canvas leaves such copies to SDL.
bool blend_copy_is_sdls();

}  // namespace pikuro::sdl
