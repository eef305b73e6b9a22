#include "platform/sdl/blend_fill.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/locked_surface.hpp"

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
    // Four pixels' worth of what each byte keeps of itself and has added, so that a row is
    // worked through sixteen bytes at a time.
    constexpr int chunk = 16;
    std::uint16_t keep[chunk];
    std::uint8_t add[chunk];
    for (int k = 0; k < chunk; k += 4) {
        keep[k] = keep[k + 1] = keep[k + 2] = rest, keep[k + 3] = 0;
        add[k] = static_cast<std::uint8_t>(div255(static_cast<std::uint16_t>(c.b * c.a)));
        add[k + 1] = static_cast<std::uint8_t>(div255(static_cast<std::uint16_t>(c.g * c.a)));
        add[k + 2] = static_cast<std::uint8_t>(div255(static_cast<std::uint16_t>(c.r * c.a)));
        add[k + 3] = 0;
    }
    auto blend = [&](const std::uint8_t* from, std::uint8_t* to, int k) {
        *to = static_cast<std::uint8_t>(div255(static_cast<std::uint16_t>(*from * keep[k])) +
                                        add[k]);
    };
    const locked_surface writable(s);
    if (!writable) return false;
    const std::ptrdiff_t bytes = static_cast<std::ptrdiff_t>(r.w) * 4;
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) +
                    static_cast<std::ptrdiff_t>(y) * s->pitch +
                    static_cast<std::ptrdiff_t>(r.x) * 4;
        const auto* from =
            under ? reinterpret_cast<const std::uint8_t*>(
                        under + static_cast<std::ptrdiff_t>(y - r.y) * under_pitch)
                  : row;
        std::ptrdiff_t i = 0;
        for (; i + chunk <= bytes; i += chunk)
            for (int k = 0; k < chunk; ++k) blend(from + i + k, row + i + k, k);
        for (; i < bytes; ++i) blend(from + i, row + i, static_cast<int>(i % chunk));
    }
    return true;
}

}  // namespace pikuro::sdl
