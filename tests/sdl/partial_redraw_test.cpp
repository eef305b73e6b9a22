// Small scenes drawn frame by frame on the software renderer, where a frame that changes
// little is drawn again only where it changed: after each frame, the output is checked to be
// a partial redraw (a marked pixel far from every change survives it), then compared with the
// same frame drawn whole, pixel for pixel.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_canvas.hpp"
#include "sdl/support/real_assets_output.hpp"

namespace pikuro::sdl {
namespace {

// An output showing the virtual screen at `density` pixels per virtual pixel, `width`
// virtual pixels wide (letterboxed when that is wider than 600).
struct scene_output : real_assets_output {
    scene_output(int width, double density)
        : real_assets_output(static_cast<int>(width * density), static_cast<int>(1080 * density)) {
        SDL_RenderSetLogicalSize(renderer, 600, 1080);
    }
};

using frame = std::vector<draw_cmd>;
struct scene {
    const char* what;
    std::vector<frame> frames;
    int width = 600;
};

const colour teal = colour::hex(0x208080), plum = colour::hex(0x803060);

frame with(frame f, const draw_cmd& cmd) {
    f.push_back(cmd);
    return f;
}
// A backdrop of two fills that does not cover the screen: what no draw covers is cleared.
frame backdrop() {
    return {rect_cmd{0, 0, 600, 500, teal, 1}, rect_cmd{0, 500, 600, 1000, plum, 1}};
}

std::vector<scene> scenes() {
    std::vector<scene> out;
    {
        scene s{"a sprite turning in place", {}};
        for (double angle : {0.0, 10.0, 20.0, 90.0, 91.0})
            s.frames.push_back(
                with(backdrop(), sprite_cmd{"spr_flecha", 0, 300, 300, 1, 1, angle}));
        out.push_back(s);
    }
    {
        scene s{"a turned sprite moving by half pixels", {}};
        for (double x : {200.0, 200.5, 201.0, 201.5, 202.25})
            s.frames.push_back(with(backdrop(), sprite_cmd{"spr_flecha", 0, x, 480.5, 1, 1, 33}));
        out.push_back(s);
    }
    {
        scene s{"a sprite moving over nothing", {}};
        for (double y : {1020.0, 1030.0, 1045.0})
            s.frames.push_back(with(backdrop(), sprite_cmd{"spr_correcto", 0, 300, y}));
        out.push_back(s);
    }
    {
        scene s{"a mirrored arrow under a changing fill", {}};
        for (double x : {240.0, 260.0, 280.0}) {
            frame f = backdrop();
            f.push_back(sprite_cmd{"spr_flecha", 0, 300, 300, -1.3, 1});
            f.push_back(rect_cmd{x, 290, x + 10, 300, white, 1});
            s.frames.push_back(f);
        }
        out.push_back(s);
    }
    {
        scene s{"a mirrored text under a changing fill", {}};
        for (double x : {250.0, 270.0, 300.0}) {
            frame f = backdrop();
            f.push_back(
                text_cmd{"fnt_letras", "Hola", 300, 300, halign::center, valign::middle, -1, 1});
            f.push_back(rect_cmd{x, 295, x + 8, 303, white, 1});
            s.frames.push_back(f);
        }
        out.push_back(s);
    }
    {
        scene s{"a line under a changing text", {}};
        for (const char* word : {"uno", "dos", "tres"}) {
            frame f = backdrop();
            f.push_back(line_cmd{100, 250, 500, 330, 1, white, 1});
            f.push_back(text_cmd{"fnt_letras", word, 300, 300});
            s.frames.push_back(f);
        }
        out.push_back(s);
    }
    {
        scene s{"a stretched text under a changing fill", {}};
        for (double x : {250.0, 290.0}) {
            frame f = backdrop();
            f.push_back(text_cmd{"fnt_letras", "Hola", 300, 300, halign::center, valign::middle,
                                 1.3, 1.3, 0, flat(colour::hex(0xFFCC00))});
            f.push_back(rect_cmd{x, 295, x + 8, 303, white, 1});
            s.frames.push_back(f);
        }
        out.push_back(s);
    }
    {
        // A change that reaches a mirrored arrow, whose whole reaches another mirrored arrow
        // drawn before it: the place grows until nothing more is taken in.
        scene s{"a place that grows through two draws", {}};
        for (double x : {165.0, 167.0}) {
            frame f = backdrop();
            f.push_back(sprite_cmd{"spr_flecha", 0, 262, 300, -0.7, 1});
            f.push_back(sprite_cmd{"spr_flecha", 0, 200, 300, -0.7, 1});
            f.push_back(rect_cmd{x, 300, x + 4, 304, white, 1});
            s.frames.push_back(f);
        }
        out.push_back(s);
    }
    {
        // Drawn a little over its size (90.6 virtual pixels round up to 91 output pixels),
        // a fraction off the pixel grid: its last column lies beyond its size.
        scene s{"a sprite a fraction over its size moving away", {}};
        for (double x : {100.6, 400.0})
            s.frames.push_back(
                with(backdrop(), sprite_cmd{"spr_correcto", 0, x, 300.6, 90.6 / 90, 90.6 / 90}));
        out.push_back(s);
    }
    {
        scene s{"two overlapping sprites drawn in the other order", {}};
        const sprite_cmd a{"spr_correcto", 0, 300, 300}, b{"spr_incorrecto", 0, 320, 310};
        s.frames = {with(with(backdrop(), a), b), with(with(backdrop(), b), a),
                    with(with(backdrop(), a), b)};
        out.push_back(s);
    }
    {
        scene s{"a sprite moving in a letterboxed window", {}, 700};
        for (double x : {100.0, 110.0, 125.0})
            s.frames.push_back(with(backdrop(), sprite_cmd{"spr_play", 0, x, 300}));
        out.push_back(s);
    }
    {
        scene s{"a picture plain, then faded, then plain", {}};
        for (double alpha : {1.0, 0.5, 0.25, 1.0, 0.75})
            s.frames.push_back(
                with(backdrop(), sprite_cmd{"spr_play", 0, 300, 450, 1, 1, 0, flat(white), alpha}));
        out.push_back(s);
    }
    return out;
}

TEST(PartialRedraw, EachSmallSceneLeavesThePictureItsWholeFrameDraws) {
    // At one output pixel a virtual pixel, and at one and a half (a stretched or mirrored
    // copy cut to a place samples its picture otherwise than whole only there).
    for (const double density : {1.0, 1.5})
        for (const auto& s : scenes()) {
            SCOPED_TRACE(std::string(s.what) + " at density " + std::to_string(density));
            scene_output o(s.width, density);
            sdl_canvas canvas(o.renderer, o.assets, density);
            int n = 0;
            for (const auto& f : s.frames) {
                SCOPED_TRACE("frame " + std::to_string(n));
                // A pixel no frame of these scenes changes: kept by a partial redraw only.
                constexpr Uint32 marker = 0xFF123456;
                const int mx = o.surface->w - 1, my = o.surface->h - 1;
                o.pixel(mx, my) = marker;
                canvas.begin_frame();
                for (const auto& cmd : f) canvas.draw(cmd);
                canvas.end_frame();
                ASSERT_TRUE(canvas.presented());
                const bool partial = o.pixel(mx, my) == marker;
                EXPECT_EQ(partial, n > 0) << "the first frame is drawn whole, the others in part";
                auto drawn = o.pixels();
                canvas.redraw_whole();
                const auto whole = o.pixels();
                drawn[static_cast<std::size_t>(my) * o.surface->pitch / 4 + mx] =
                    whole[static_cast<std::size_t>(my) * o.surface->pitch / 4 + mx];
                std::size_t differ = 0, first = 0;
                for (std::size_t p = 0; p < drawn.size(); ++p)
                    if (drawn[p] != whole[p] && differ++ == 0) first = p;
                const int pitch = o.surface->pitch / 4;
                EXPECT_EQ(differ, 0u)
                    << "first at (" << first % pitch << ", " << first / pitch << ")";
                ++n;
            }
        }
}

// The same pixel drawn over a fill of `under`, as the renderer blends.
TEST(PartialRedraw, AnOpaquePictureFadedAfterItWasDrawnPlainBlendsAtItsAlpha) {
    scene_output o(600, 1);
    sdl_canvas canvas(o.renderer, o.assets, 1);
    auto draw = [&](double alpha) {
        canvas.begin_frame();
        canvas.draw(rect_cmd{0, 0, 600, 1080, black, 1});
        canvas.draw(sprite_cmd{"spr_fondo_menu", 0, 300, 540, 0.25, 0.25, 0, flat(white), alpha});
        canvas.end_frame();
        return o.pixel(300, 540);
    };
    const Uint32 plain = draw(1);
    ASSERT_NE(plain & 0xFFFFFF, 0u);
    for (double alpha : {0.5, 0.25}) {
        SCOPED_TRACE(alpha);
        const Uint32 faded = draw(alpha);
        for (int shift : {0, 8, 16}) {
            const double full = (plain >> shift) & 0xFF;
            EXPECT_NEAR((faded >> shift) & 0xFF, full * alpha, 2.0) << "channel at " << shift;
        }
    }
    EXPECT_EQ(draw(1), plain);
}

TEST(PartialRedraw, AnOutputScaledOtherwiseThanTheDensityIsDrawnWhole) {
    // A window smaller than the virtual screen: the density stays 1, the output scales by
    // 0.75, and every copy is stretched, which no cut draws as the whole does.
    scene_output o(600, 0.75);
    sdl_canvas canvas(o.renderer, o.assets, 1);
    for (double x : {100.0, 110.0, 125.0}) {
        constexpr Uint32 marker = 0xFF123456;
        Uint32& corner = o.pixel(o.surface->w - 1, o.surface->h - 1);
        corner = marker;
        canvas.begin_frame();
        for (const auto& cmd : with(backdrop(), sprite_cmd{"spr_play", 0, x, 300}))
            canvas.draw(cmd);
        canvas.end_frame();
        EXPECT_NE(corner, marker) << "drawn whole at " << x;
    }
}

}  // namespace
}  // namespace pikuro::sdl
