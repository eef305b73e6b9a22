#include "platform/sdl/picture_scale.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pikuro::sdl {
namespace {

constexpr std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00, black = 0xFF000000,
                        white = 0xFFFFFFFF;
constexpr std::uint32_t clear_green = 0x0000FF00;  // transparent, with a colour of its own

// A one-row ARGB8888 surface of the given pixels.
SDL_Surface* row_of(const std::vector<std::uint32_t>& pixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(pixels.size()), 1, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(s->pixels));
    return s;
}

std::vector<std::uint32_t> pixels_of(const SDL_Surface* s) {
    const auto* p = static_cast<const std::uint32_t*>(s->pixels);
    return {p, p + s->w};
}

TEST(PictureScale, ShrinksByAveragingWhatEachPixelCoversWeighedByAlpha) {
    struct shrink_case {
        const char* what;
        std::vector<std::uint32_t> in;
        int w, frames;
        std::vector<std::uint32_t> out;
    };
    const shrink_case cases[] = {
        {"halves: pairs averaged", {red, red, black, white}, 2, 1, {red, 0xFF808080}},
        // A transparent pixel's own colour must not darken or tint the edge it borders.
        {"an edge keeps its colour", {red, clear_green}, 1, 1, {0x80FF0000}},
        {"transparent stays transparent", {clear_green, clear_green}, 1, 1, {0}},
        // Each frame of a strip shrinks on its own: no frame bleeds into the next.
        {"a strip's frames apart", {red, red, green, green}, 2, 2, {red, green}},
        {"a pixel and a half each", {red, white, white}, 2, 1, {0xFFFF5555, white}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* in = row_of(c.in);
        SDL_Surface* out = scale_picture(in, c.w, 1, c.frames);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        const auto got = pixels_of(out);
        ASSERT_EQ(got.size(), c.out.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // One step of rounding either way in a channel.
            for (int shift : {0, 8, 16, 24}) {
                const int a = static_cast<int>((got[i] >> shift) & 0xFF),
                          b = static_cast<int>((c.out[i] >> shift) & 0xFF);
                EXPECT_NEAR(a, b, 1) << "pixel " << i << " channel at bit " << shift;
            }
        }
        SDL_FreeSurface(out);
        SDL_FreeSurface(in);
    }
}

TEST(PictureScale, GrowsBetweenPixelCentresAndReadsOtherLayouts) {
    // Black to white over twice the width: the ends stay, the middle steps up evenly.
    SDL_Surface* in = row_of({black, white});
    SDL_Surface* grown = scale_picture(in, 4, 1);
    ASSERT_NE(grown, nullptr);
    const auto g = pixels_of(grown);
    EXPECT_EQ(g.front(), black);
    EXPECT_EQ(g.back(), white);
    EXPECT_LT(g[1] & 0xFF, g[2] & 0xFF);
    // A 24-bit picture (an opaque WebP or JPEG decodes to one) is read as it is.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(in, SDL_PIXELFORMAT_RGB24, 0);
    SDL_Surface* same = scale_picture(rgb, 2, 1);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(pixels_of(same), (std::vector<std::uint32_t>{black, white}));
    for (SDL_Surface* s : {in, grown, rgb, same}) SDL_FreeSurface(s);
    EXPECT_EQ(scale_picture(nullptr, 2, 2), nullptr);
}

TEST(PictureScale, DecodesNothingFromBytesThatAreNoPicture) {
    const auto d = decode_picture("not a picture at all", 10, 10);
    EXPECT_EQ(d.surface, nullptr);
    EXPECT_FALSE(d.opaque);
}

}  // namespace
}  // namespace pikuro::sdl
