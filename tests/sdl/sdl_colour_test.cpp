// A picture or a line tinted once where it is kept must be tinted as SDL's colour modulation
// tints: each colour byte times the tint's, over 255, cut to whole; the alpha kept.
#include "platform/sdl/sdl_colour.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pikuro::sdl {
namespace {

TEST(ApplyTint, EveryByteIsTheColourTimesTheTintOver255) {
    // Every byte value in every channel, rows of a width that leaves pixels after the last
    // group of four.
    constexpr int w = 259, h = 3;
    const SDL_Color tints[] = {{255, 255, 255, 255}, {0, 0, 0, 255},     {255, 204, 0, 255},
                               {51, 170, 85, 255},   {128, 0, 128, 255}, {1, 254, 127, 255}};
    for (const auto& t : tints) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
        for (int i = 0; i < w * h; ++i) {
            const auto v = static_cast<std::uint32_t>(i);
            pixels[static_cast<std::size_t>(i)] = ((v * 7) & 0xFF) << 24 | (v & 0xFF) << 16 |
                                                  ((v * 3 + 1) & 0xFF) << 8 | ((v * 5 + 2) & 0xFF);
        }
        const std::vector<std::uint32_t> before = pixels;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        apply_tint(s, colour::hex(static_cast<std::uint32_t>(t.r << 16 | t.g << 8 | t.b)));
        SDL_FreeSurface(s);
        int wrong = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::uint32_t p = before[i];
            const std::uint32_t want = (p & 0xFF000000) | (((p >> 16) & 0xFF) * t.r / 255) << 16 |
                                       (((p >> 8) & 0xFF) * t.g / 255) << 8 |
                                       ((p & 0xFF) * t.b / 255);
            wrong += pixels[i] != want;
        }
        EXPECT_EQ(wrong, 0) << "tint " << int{t.r} << "," << int{t.g} << "," << int{t.b};
    }
}

}  // namespace
}  // namespace pikuro::sdl
