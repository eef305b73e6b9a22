// The picture cache on its own: the picture each draw needs, kept once, and the textures it
// makes of them (tinted, opaque in the output's format, faded by rewriting).
#include "platform/sdl/picture_cache.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sdl/support/real_assets_output.hpp"

namespace pikuro::sdl {
namespace {

constexpr std::size_t budget = 64u << 20;

TEST(PictureCache, EachDrawAsksForThePictureAtTheSizeAndColourItIsDrawnAt) {
    real_assets_output o;
    const picture_cache software(o.renderer, o.assets, 2, budget, true, SDL_PIXELFORMAT_RGB888);
    const picture_cache other(o.renderer, o.assets, 2, budget, false, SDL_PIXELFORMAT_RGB888);
    const colour red = colour::hex(0xFF0000);
    const corners two_colours{red, white, white, white};
    struct spec_case {
        const char* what;
        sprite_cmd s;
        bool animating;
        int w, h;
        colour tint;
        bool fades;
    };
    // spr_play is 130 x 130 virtual pixels, of one frame; the output has 2 pixels for each.
    const std::vector<spec_case> cases{
        {"as it is", {"spr_play"}, false, 260, 260, white, false},
        {"scaled and mirrored", {"spr_play", 0, 0, 0, -0.5, 2}, false, 130, 520, white, false},
        {"tinted with one colour",
         {"spr_play", 0, 0, 0, 1, 1, 0, flat(red)},
         false,
         260,
         260,
         red,
         false},
        {"tinted corner by corner: drawn tinted",
         {"spr_play", 0, 0, 0, 1, 1, 0, two_colours},
         false,
         260,
         260,
         white,
         false},
        {"faded", {"spr_play", 0, 0, 0, 1, 1, 0, flat(white), 0.5}, false, 260, 260, white, true},
        {"turned: from its file", {"spr_play", 0, 0, 0, 1, 1, 45}, false, 0, 0, white, false},
        {"a whole turn is a copy", {"spr_play", 0, 0, 0, 1, 1, 720}, false, 260, 260, white, false},
        {"its size animated: from its file", {"spr_play"}, true, 0, 0, white, false},
        {"faded from its file: faded by the renderer",
         {"spr_play", 0, 0, 0, 1, 1, 45, flat(white), 0.5},
         false,
         0,
         0,
         white,
         false},
    };
    std::set<std::string> keys;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto spec = software.sprite_spec(c.s, c.animating);
        EXPECT_EQ(spec.name, "spr_play");
        EXPECT_EQ(spec.w, c.w);
        EXPECT_EQ(spec.h, c.h);
        EXPECT_EQ(spec.tint, c.tint);
        EXPECT_EQ(spec.fades, c.fades);
        EXPECT_FALSE(other.sprite_spec(c.s, c.animating).fades);  // only the software renderer
        keys.insert(spec.key());
        EXPECT_TRUE(picture_cache::is_picture_key(spec.key()));
    }
    EXPECT_EQ(keys.size(), 5u);  // equal specs, equal keys; others apart
    const auto bg = software.background_spec("spr_fondo_menu");
    EXPECT_EQ(bg.w, 1200);
    EXPECT_EQ(bg.h, 2160);
    EXPECT_FALSE(picture_cache::is_picture_key("line:x"));
}

TEST(PictureCache, APictureIsDecodedOnceAndKept) {
    real_assets_output o;
    picture_cache cache(o.renderer, o.assets, 1, budget, true, SDL_PIXELFORMAT_ARGB8888);
    const auto spec = cache.sprite_spec({"spr_play"}, false);
    const auto* first = cache.picture(spec);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->texture, nullptr);
    EXPECT_EQ(first->w, 130);
    EXPECT_EQ(cache.picture(spec), first);
    EXPECT_EQ(cache.decoded_while_drawing(), 1);
    EXPECT_EQ(cache.store().count(), 1u);
    // A picture the assets lack is kept as none, and asked for no more.
    const auto* none = cache.picture(cache.sprite_spec({"spr_nothing"}, false));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->texture, nullptr);
    EXPECT_EQ(cache.decoded_while_drawing(), 1);
}

TEST(PictureCache, AnOpaquePictureIsKeptInTheWindowsFormatAndAFadingOneFadedInPlace) {
    real_assets_output o;
    for (const Uint32 window : {Uint32{SDL_PIXELFORMAT_RGB888}, Uint32{SDL_PIXELFORMAT_ARGB8888}}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(window));
        picture_cache cache(o.renderer, o.assets, 1, budget, true, window);
        const auto* bg = cache.background("spr_fondo_menu");
        ASSERT_TRUE(bg && bg->texture);
        EXPECT_TRUE(bg->opaque);
        Uint32 format = 0;
        SDL_QueryTexture(bg->texture, &format, nullptr, nullptr, nullptr);
        // In the window's own format its copies are copies of rows; in another, the renderer
        // converts it pixel by pixel, so a plain texture serves as well.
        if (window == SDL_PIXELFORMAT_RGB888) {
            EXPECT_EQ(format, window);
        }
        // The same picture faded: kept in memory too, its texture not opaque.
        auto faded_spec = cache.background_spec("spr_fondo_menu");
        faded_spec.fades = true;
        const auto* faded = cache.picture(faded_spec);
        ASSERT_TRUE(faded && faded->texture && faded->pixels);
        EXPECT_FALSE(faded->opaque);
        const Uint32 whole = o.copied(bg->texture, 300, 540);
        cache.set_fade(*faded, 0.5);
        EXPECT_EQ(faded->faded_to, 128);
        const Uint32 half = o.copied(faded->texture, 300, 540);
        for (const int shift : {0, 8, 16}) {
            const int full = static_cast<int>((whole >> shift) & 0xFF);
            EXPECT_NEAR(static_cast<int>((half >> shift) & 0xFF), full * 128.0 / 255, 1);
        }
        // Faded again to where it is: nothing to rewrite; back to whole: the picture itself.
        cache.set_fade(*faded, 0.5);
        EXPECT_EQ(faded->faded_to, 128);
        cache.set_fade(*faded, 1);
        EXPECT_EQ(o.copied(faded->texture, 300, 540), whole);
    }
}

TEST(PictureCache, AFadeTimesEveryPixelsAlphaAsTheRenderersModulationWould) {
    // A heart, whose edges hold every alpha, faded to steps across the whole range: each
    // pixel's colour kept, its alpha the picture's times the fade's, cut to a whole 255th.
    real_assets_output o;
    picture_cache cache(o.renderer, o.assets, 1, budget, true, SDL_PIXELFORMAT_ARGB8888);
    auto spec = cache.sprite_spec({"spr_corazon"}, false);
    spec.fades = true;
    const auto* faded = cache.picture(spec);
    ASSERT_TRUE(faded && faded->texture && faded->pixels);
    const SDL_Surface* kept = faded->pixels;
    for (const double fade : {0.0, 1.0 / 255, 0.3, 0.5, 0.77, 254.0 / 255}) {
        cache.set_fade(*faded, fade);
        const unsigned a = faded->faded_to;
        void* texels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(faded->texture, nullptr, &texels, &pitch), 0);
        int off = 0;
        for (int y = 0; y < kept->h; ++y)
            for (int x = 0; x < kept->w; ++x) {
                const std::uint32_t p = static_cast<const std::uint32_t*>(
                    kept->pixels)[static_cast<std::ptrdiff_t>(y) * kept->pitch / 4 + x];
                const std::uint32_t t = static_cast<const std::uint32_t*>(
                    texels)[static_cast<std::ptrdiff_t>(y) * pitch / 4 + x];
                off += t != ((p & 0x00FFFFFF) | ((p >> 24) * a / 255) << 24);
            }
        SDL_UnlockTexture(faded->texture);
        EXPECT_EQ(off, 0) << "fade " << fade;
    }
}

TEST(PictureCache, APictureTintedWithOneColourIsTintedWhereItIsKept) {
    real_assets_output o;
    picture_cache cache(o.renderer, o.assets, 1, budget, true, SDL_PIXELFORMAT_ARGB8888);
    const auto* plain = cache.picture(cache.background_spec("spr_fondo_menu"));
    auto spec = cache.background_spec("spr_fondo_menu");
    spec.tint = colour::hex(0x00FF00);
    const auto* green = cache.picture(spec);
    ASSERT_TRUE(plain && plain->texture && green && green->texture);
    const Uint32 p = o.copied(plain->texture, 300, 540), g = o.copied(green->texture, 300, 540);
    EXPECT_EQ(g & 0x00FF0000, 0u);              // no red
    EXPECT_EQ(g & 0x000000FF, 0u);              // no blue
    EXPECT_EQ(g & 0x0000FF00, p & 0x0000FF00);  // green as it was
}

TEST(PictureCache, PicturesAskedTogetherAreDecodedAheadAndAdopted) {
    real_assets_output o;
    picture_cache cache(o.renderer, o.assets, 1, budget, true, SDL_PIXELFORMAT_ARGB8888);
    const auto a = cache.sprite_spec({"spr_promo1"}, false),
               b = cache.sprite_spec({"spr_promo2"}, false);
    cache.decode_together({a});  // one alone is decoded as it is drawn
    EXPECT_EQ(cache.pending(), 0u);
    cache.decode_together({a, b});
    for (int ms = 0; cache.pending() > 0 && ms < 2000; ++ms) SDL_Delay(1);
    cache.adopt_decoded();
    EXPECT_TRUE(cache.store().has(a.key()));
    EXPECT_TRUE(cache.store().has(b.key()));
    EXPECT_NE(cache.picture(a)->texture, nullptr);
    EXPECT_EQ(cache.decoded_while_drawing(), 0);
}

}  // namespace
}  // namespace pikuro::sdl
