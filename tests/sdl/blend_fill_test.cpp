// The translucent fill made in the window's pixels blends exactly as SDL's software renderer
// blends a rectangle fill: both are run over the same random pixels and compared bit for bit.
#include "platform/sdl/blend_fill.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace pikuro::sdl {
namespace {

struct fill_case {
    SDL_Color c;
    SDL_Rect area;
};

SDL_Surface* random_surface(int w, int h, std::uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = rng() & 0x00FFFFFF;
    }
    return s;
}

TEST(BlendFill, MatchesTheSoftwareRenderersFillBitForBit) {
    const fill_case cases[] = {
        {{0, 0, 0, 128}, {0, 0, 37, 21}},  // a fade's black, the whole surface
        {{0, 0, 0, 1}, {0, 0, 37, 21}},    // its first and last steps
        {{0, 0, 0, 254}, {0, 0, 37, 21}},
        {{255, 255, 255, 77}, {3, 2, 20, 9}},    // white, a place inside
        {{201, 17, 99, 190}, {-5, -4, 30, 40}},  // a colour, a place over the edges
        {{12, 250, 133, 33}, {30, 15, 50, 50}},
    };
    for (const auto& fc : cases) {
        SDL_Surface* by_renderer = random_surface(37, 21, 7);
        SDL_Surface* here = random_surface(37, 21, 7);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(by_renderer);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, fc.c.r, fc.c.g, fc.c.b, fc.c.a);
        SDL_RenderFillRect(r, &fc.area);
        SDL_RenderFlush(r);
        ASSERT_TRUE(blend_fill(here, fc.area, fc.c));
        int differ = 0;
        for (int y = 0; y < here->h; ++y)
            differ += std::memcmp(
                          static_cast<std::uint8_t*>(here->pixels) + y * here->pitch,
                          static_cast<std::uint8_t*>(by_renderer->pixels) + y * by_renderer->pitch,
                          static_cast<std::size_t>(here->w) * 4) != 0;
        EXPECT_EQ(differ, 0) << "alpha " << int{fc.c.a} << ", rows that differ";
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(by_renderer);
        SDL_FreeSurface(here);
    }
}

TEST(BlendFill, KeepingEachRowKeepsWhatWasThereAndBlendsAsTheFillAlone) {
    // A part of the surface, kept into rows wider than it: the kept rows are the pixels as
    // they were, and the surface ends as a plain fill leaves it.
    const SDL_Rect area{3, 2, 29, 15};
    const SDL_Color c{201, 17, 99, 190};
    SDL_Surface* filled = random_surface(37, 21, 9);
    SDL_Surface* here = random_surface(37, 21, 9);
    SDL_Surface* before = random_surface(37, 21, 9);
    constexpr int keep_pitch = 31;
    std::vector<std::uint32_t> kept(static_cast<std::size_t>(keep_pitch) * area.h, 0);
    ASSERT_TRUE(blend_fill(filled, area, c));
    ASSERT_TRUE(blend_fill_keeping(here, area, c, kept.data(), keep_pitch));
    auto at = [](SDL_Surface* s, int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch)[x];
    };
    int differ = 0, kept_wrong = 0;
    for (int y = 0; y < here->h; ++y)
        for (int x = 0; x < here->w; ++x) differ += at(here, x, y) != at(filled, x, y);
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x)
            kept_wrong +=
                kept[static_cast<std::size_t>(y) * keep_pitch + static_cast<std::size_t>(x)] !=
                at(before, area.x + x, area.y + y);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(kept_wrong, 0);
    // A part reaching past the surface has no rows of its own to keep: left alone.
    EXPECT_FALSE(blend_fill_keeping(here, SDL_Rect{30, 0, 10, 4}, c, kept.data(), keep_pitch));
    SDL_FreeSurface(filled);
    SDL_FreeSurface(here);
    SDL_FreeSurface(before);
}

TEST(BlendFill, LeavesAnyOtherFormatToTheRenderer) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF102030);
    EXPECT_FALSE(blend_fill(s, SDL_Rect{0, 0, 4, 4}, SDL_Color{0, 0, 0, 128}));
    EXPECT_EQ(static_cast<std::uint32_t*>(s->pixels)[5], 0xFF102030u);
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace pikuro::sdl
