#include "platform/sdl/sdl_colour.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/simd.hpp"

namespace pikuro::sdl {
namespace {

// A row's pixels, each colour byte times its tint's byte over 255, cut to whole (the alpha
// kept): c * t / 255 is (x + 1 + (x >> 8)) >> 8 for x = c * t, exactly, over all bytes.
void tint_row(std::uint32_t* row, int w, const SDL_Color& t) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    // Blue, green, red, alpha words of two pixels; the alpha's tint 255 keeps it.
    const __m128i tint = _mm_set_epi16(255, t.r, t.g, t.b, 255, t.r, t.g, t.b);
    auto times = [&](__m128i words) {
        const __m128i p = _mm_mullo_epi16(words, tint);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, one), _mm_srli_epi16(p, 8)), 8);
    };
    for (; x + 4 <= w; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + x);
        const __m128i p = _mm_loadu_si128(at);
        _mm_storeu_si128(at, _mm_packus_epi16(times(_mm_unpacklo_epi8(p, zero)),
                                              times(_mm_unpackhi_epi8(p, zero))));
    }
#endif
    for (; x < w; ++x) {
        const std::uint32_t p = row[x];
        const std::uint32_t r = ((p >> 16) & 0xFF) * t.r / 255, g = ((p >> 8) & 0xFF) * t.g / 255,
                            b = (p & 0xFF) * t.b / 255;
        row[x] = (p & 0xFF000000) | r << 16 | g << 8 | b;
    }
}

}  // namespace

SDL_Color to_sdl(colour c, double alpha) {
    auto byte = [](double v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
}

void apply_tint(SDL_Surface* s, colour tint) { apply_tint(s, tint, tint); }

void apply_tint(SDL_Surface* s, colour top, colour bottom) {
    for (int y = 0; y < s->h; ++y) {
        // The shade at the row's middle.
        const float f = static_cast<float>((y + 0.5) / s->h);
        const SDL_Color t = to_sdl({top.r + (bottom.r - top.r) * f, top.g + (bottom.g - top.g) * f,
                                    top.b + (bottom.b - top.b) * f},
                                   1);
        tint_row(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * s->pitch),
                 s->w, t);
    }
}

}  // namespace pikuro::sdl
