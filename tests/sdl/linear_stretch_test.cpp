// The canvas's linear stretch gives SDL_SoftStretchLinear's pixels bit for bit: random
// pictures (every byte, alpha included) stretched both ways, from parts of a larger picture,
// to sizes whose ends fall past the source's last pair of pixels and whose widths leave a
// remainder after four at a time.
#include "platform/sdl/linear_stretch.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace pikuro::sdl {
namespace {

struct stretch_case {
    const char* what;
    SDL_Rect from;  // in a 90 x 70 picture
    int w, h;
};

TEST(LinearStretch, GivesSdlsPixels) {
    constexpr int pw = 90, ph = 70;
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(pw) * ph);
    std::mt19937 rng(21);
    for (auto& p : picture) p = rng();
    const stretch_case cases[] = {
        {"grown a little, as a pulse grows", {0, 0, pw, ph}, 97, 76},
        {"grown twice and more", {0, 0, pw, ph}, 211, 163},
        {"shrunk a little", {0, 0, pw, ph}, 83, 61},
        {"shrunk to a third", {0, 0, pw, ph}, 29, 23},
        {"a part of the picture", {11, 7, 40, 33}, 53, 47},
        {"a part two pixels wide and high", {5, 9, 2, 2}, 7, 6},
        {"to one pixel wide, three high", {0, 0, pw, ph}, 1, 3},
        {"widths that leave one, two, three", {0, 0, pw, ph}, 5, 2},
        {"", {3, 3, 31, 17}, 6, 9},
        {"", {3, 3, 31, 17}, 7, 9},
        {"the same size", {2, 1, 60, 50}, 60, 50},
        {"wide and flat, to tall and thin", {0, 30, pw, 3}, 4, 55},
    };
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), pw, ph, 32, pw * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(src, nullptr);
    linear_stretch stretch;  // one, as the canvas keeps one: each stretch starts afresh
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " " << c.from.w << "x" << c.from.h << " to "
                                        << c.w << "x" << c.h);
        // Rows wider than the stretch, to show it keeps to its pitch and width.
        const int pitch = c.w + 3;
        const auto n = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(c.h);
        std::vector<std::uint32_t> by_sdl(n, 0xDEADBEEF), here(n, 0xDEADBEEF);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(by_sdl.data(), pitch, c.h, 32,
                                                              pitch * 4, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(dst, nullptr);
        SDL_Rect to{0, 0, c.w, c.h};
        ASSERT_EQ(SDL_SoftStretchLinear(src, &c.from, dst, &to), 0) << SDL_GetError();
        SDL_FreeSurface(dst);
        ASSERT_TRUE(stretch({picture.data() + static_cast<std::ptrdiff_t>(c.from.y) * pw + c.from.x,
                             pw, c.from.w, c.from.h},
                            here.data(), pitch, c.w, c.h));
        int off = 0;
        for (std::size_t i = 0; i < n; ++i) off += by_sdl[i] != here[i];
        EXPECT_EQ(off, 0);
    }
    SDL_FreeSurface(src);
    EXPECT_TRUE(linear_stretch_is_sdls());
}

TEST(LinearStretch, LeavesAPartOfOnePixelAcrossOrDownToSdl) {
    std::vector<std::uint32_t> picture(16, 0xFF336699), out(64, 0);
    linear_stretch stretch;
    EXPECT_FALSE(stretch({picture.data(), 4, 1, 4}, out.data(), 8, 8, 8));
    EXPECT_FALSE(stretch({picture.data(), 4, 4, 1}, out.data(), 8, 8, 8));
    EXPECT_FALSE(stretch({picture.data(), 4, 4, 4}, out.data(), 8, 0, 8));
    EXPECT_EQ(out, std::vector<std::uint32_t>(64, 0));
}

}  // namespace
}  // namespace pikuro::sdl
