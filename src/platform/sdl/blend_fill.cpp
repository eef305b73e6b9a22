#include "platform/sdl/blend_fill.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/locked_surface.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pikuro::sdl {
namespace {

// v / 255 cut down to a whole number, for any v up to 255 * 255: sums that stay within 16
// bits, so that eight are made at once.
constexpr std::uint16_t div255(std::uint16_t v) {
    return static_cast<std::uint16_t>(
        static_cast<std::uint16_t>(v + 1 + static_cast<std::uint16_t>(v >> 8)) >> 8);
}

}  // namespace

bool blend_fill(SDL_Surface* s, const SDL_Rect& area, SDL_Color c) {
    return blend_fill_over(s, area, c, nullptr, 0);
}

bool blend_fill_over(SDL_Surface* s, const SDL_Rect& area, SDL_Color c, const std::uint32_t* under,
                     int under_pitch) {
    // Byte by byte, an RGB888 pixel is blue, green, red and an unused byte (which SDL's
    // fill leaves 0) on the little-endian machines the game runs on.
    if constexpr (std::endian::native != std::endian::little) return false;
    if (!s || s->format->format != SDL_PIXELFORMAT_RGB888) return false;
    SDL_Rect r;
    const SDL_Rect whole{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&area, &whole, &r)) return true;
    if (under && !SDL_RectEquals(&r, &area)) return false;  // `under` is the area's own
    const std::uint16_t rest = static_cast<std::uint16_t>(255 - c.a);
    // Each byte of a pixel keeps `rest` of itself and has its channel's share of the colour
    // added; the unused byte keeps nothing and has nothing added.
    const std::uint8_t add[4] = {
        static_cast<std::uint8_t>(div255(static_cast<std::uint16_t>(c.b * c.a))),
        static_cast<std::uint8_t>(div255(static_cast<std::uint16_t>(c.g * c.a))),
        static_cast<std::uint8_t>(div255(static_cast<std::uint16_t>(c.r * c.a))), 0};
    const std::uint16_t keep[4] = {rest, rest, rest, 0};
    const locked_surface writable(s);
    if (!writable) return false;
    const std::ptrdiff_t bytes = static_cast<std::ptrdiff_t>(r.w) * 4;
#if defined(__SSE2__)
    // Sixteen bytes at a time, loaded before they are written (`under` may be the row).
    const auto k = static_cast<short>(rest);
    const __m128i keep16 = _mm_set_epi16(0, k, k, k, 0, k, k, k);
    const __m128i add8 = _mm_set1_epi32(add[0] | (add[1] << 8) | (add[2] << 16));
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    auto div255x8 = [&](__m128i v) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
#endif
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) +
                    static_cast<std::ptrdiff_t>(y) * s->pitch +
                    static_cast<std::ptrdiff_t>(r.x) * 4;
        const auto* from =
            under ? reinterpret_cast<const std::uint8_t*>(
                        under + static_cast<std::ptrdiff_t>(y - r.y) * under_pitch)
                  : row;
        std::ptrdiff_t i = 0;
#if defined(__SSE2__)
        for (; i + 16 <= bytes; i += 16) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), keep16));
            const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), keep16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i),
                             _mm_add_epi8(_mm_packus_epi16(lo, hi), add8));
        }
#endif
        for (; i < bytes; ++i)
            row[i] = static_cast<std::uint8_t>(
                div255(static_cast<std::uint16_t>(from[i] * keep[i % 4])) + add[i % 4]);
    }
    return true;
}

}  // namespace pikuro::sdl
