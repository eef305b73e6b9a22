#include "platform/sdl/sdl_colour.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace pikuro::sdl {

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
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t r = ((p >> 16) & 0xFF) * t.r / 255,
                                g = ((p >> 8) & 0xFF) * t.g / 255, b = (p & 0xFF) * t.b / 255;
            row[x] = (p & 0xFF000000) | r << 16 | g << 8 | b;
        }
    }
}

}  // namespace pikuro::sdl
