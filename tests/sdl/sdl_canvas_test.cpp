#include "platform/sdl/sdl_canvas.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/asset_files.hpp"
#include "runtime/painter.hpp"
#include "shell/text_styles.hpp"

namespace pikuro::sdl {
namespace {

// A software renderer on a surface, with the real asset manifest.
struct offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    manifest assets;
    offscreen() {
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        set_asset_root(PIKURO_ASSETS_DIR);
        assets = manifest::parse(read_asset_text("manifest.txt").value_or(""));
        surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1080, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_RenderSetLogicalSize(renderer, 600, 1080);
    }
    ~offscreen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
        SDL_Quit();
    }
    Uint32 pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * surface->w + x];
    }
};

TEST(SdlCanvas, EachTextLineIsRasterisedOnceAndThenOnlyDrawn) {
    offscreen o;
    ASSERT_NE(o.renderer, nullptr);
    sdl_canvas canvas(o.renderer, o.assets, 1);
    painter pen(canvas, o.assets);
    for (int frame = 0; frame < 3; ++frame) {
        canvas.begin_frame();
        draw_outlined(pen, 300, 70, "Piku", 1, 1, blue_set);  // 39 draws
        draw_outlined(pen, 300, 160, "ro", 1, 1, blue_set);   // 39 draws
        draw_shadowed(pen, 300, 400, "Dos\nlíneas", 1.2, pink_set);
        canvas.end_frame();
    }
    EXPECT_EQ(canvas.rasterised_lines(), 4);  // "Piku", "ro", "Dos", "líneas"
}

TEST(SdlCanvas, AnUnchangedFrameIsNotDrawnAgain) {
    offscreen o;
    sdl_canvas canvas(o.renderer, o.assets, 1);
    auto frame = [&](double alpha) {
        canvas.begin_frame();
        canvas.draw(rect_cmd{0, 0, 600, 1080, white, alpha});
        canvas.end_frame();
        return canvas.presented();
    };
    EXPECT_TRUE(frame(1));
    EXPECT_FALSE(frame(1));
    EXPECT_TRUE(frame(0.5));
    canvas.invalidate();
    EXPECT_TRUE(frame(0.5));
}

TEST(SdlCanvas, SpritesAndRectsLandWhereTheVirtualScreenSays) {
    offscreen o;
    sdl_canvas canvas(o.renderer, o.assets, 1);
    canvas.begin_frame();
    canvas.draw(rect_cmd{100, 200, 110, 210, colour::hex(0xFF0000), 1});
    canvas.draw(
        sprite_cmd{"missing_picture", 0, 300, 300, 1, 1, 0, flat(white), 1});  // logged, skipped
    canvas.end_frame();
    SDL_LockSurface(o.surface);
    Uint8 r, g, b, a;
    SDL_GetRGBA(o.pixel(105, 205), o.surface->format, &r, &g, &b, &a);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    SDL_GetRGBA(o.pixel(300, 300), o.surface->format, &r, &g, &b, &a);
    EXPECT_EQ(r, 0);  // cleared to black
    SDL_UnlockSurface(o.surface);
}

TEST(SdlCanvas, PicturesHiddenOrNotYetShownAreDecodedAheadOffTheFrame) {
    // The first frame hides a picture (beneath a full black cover, or drawn fully
    // transparent, as a fade in begins), or draws it ahead (an overlay a press may open);
    // a later frame shows it. It is decoded on the loader's thread meanwhile, so drawing it
    // decodes nothing. A picture drawn ahead stays while frames in between draw more
    // pictures than the budget holds, and while another screen draws its own run ahead.
    struct hidden_case {
        const char* what;
        bool cover, ahead;
        double alpha;
        int busy_frames;  // frames of other pictures before it is shown
        bool another_run = false;
    };
    const sprite_cmd shown{"spr_fondo_menu", 0, 300, 540, 1, 1, 0, flat(white), 1};
    for (const auto& c : {hidden_case{"beneath a cover", true, false, 1, 0},
                          hidden_case{"fully transparent", false, false, 0, 0},
                          hidden_case{"drawn ahead", false, true, 1, 0},
                          hidden_case{"drawn ahead, the budget full since", false, true, 1, 20},
                          hidden_case{"drawn ahead, then another run, the budget full since", false,
                                      true, 1, 20, true}}) {
        SCOPED_TRACE(c.what);
        offscreen o;
        sdl_canvas canvas(o.renderer, o.assets, 1,
                          c.busy_frames > 0 ? std::size_t{1} << 20 : sdl_canvas::default_budget);
        canvas.begin_frame();
        sprite_cmd hidden = shown;
        hidden.alpha = c.alpha;
        if (c.ahead) canvas.begin_ahead();
        canvas.draw(hidden);
        if (c.ahead) canvas.end_ahead();
        if (c.another_run) {
            canvas.begin_ahead();
            canvas.draw(sprite_cmd{"spr_opc40", 0, 300, 300, 1, 1, 0, flat(white), 1});
            canvas.end_ahead();
        }
        if (c.cover) canvas.draw(rect_cmd{0, 0, 600, 1080, black, 1});
        canvas.end_frame();
        EXPECT_EQ(canvas.pictures_decoded_while_drawing(), 0);
        // As a frame's time would pass before the next (at most two seconds here).
        for (int ms = 0; canvas.pictures_pending() > 0 && ms < 2000; ++ms) SDL_Delay(1);
        for (int n = 1; n <= c.busy_frames; ++n) {
            canvas.begin_frame();
            canvas.draw(
                sprite_cmd{"spr_opc" + std::to_string(n), 0, 300, 300, 1, 1, 0, flat(white), 1});
            canvas.end_frame();
        }
        const int decoded_before = canvas.pictures_decoded_while_drawing();
        canvas.begin_frame();
        canvas.draw(shown);
        canvas.end_frame();
        EXPECT_EQ(canvas.pictures_decoded_while_drawing(), decoded_before);
        EXPECT_NE(o.pixel(300, 540), 0u);  // the picture is on the screen
    }
    // A picture in plain sight with nothing ahead of it is decoded as it is drawn.
    offscreen o;
    sdl_canvas canvas(o.renderer, o.assets, 1);
    canvas.begin_frame();
    canvas.draw(shown);
    canvas.end_frame();
    EXPECT_EQ(canvas.pictures_decoded_while_drawing(), 1);
}

TEST(SdlCanvas, PictureTexturesStayWithinTheirBudgetWhileTheFramesPicturesStay) {
    offscreen o;
    // Room for about six of the option pictures as they are drawn here (200 x 200, 160 kB
    // each: pictures are decoded at the size they are drawn at).
    constexpr std::size_t budget = 1u << 20;
    sdl_canvas canvas(o.renderer, o.assets, 1, budget);
    auto frame = [&](const std::vector<int>& pictures) {
        canvas.begin_frame();
        for (int n : pictures)
            canvas.draw(
                sprite_cmd{"spr_opc" + std::to_string(n), 0, 300, 300, 1, 1, 0, flat(white), 1});
        canvas.end_frame();
    };
    // Forty distinct pictures, two at a time: far more than the budget holds.
    for (int n = 1; n <= 40; n += 2) {
        frame({n, n + 1});
        EXPECT_LE(canvas.resident_bytes(), budget) << "after pictures " << n << " and " << n + 1;
    }
    EXPECT_LE(canvas.resident_textures(), 7u);
    // One frame that needs more than the budget keeps every picture it draws.
    const std::vector<int> many{41, 42, 43, 44, 45, 46, 47, 48};
    frame(many);
    EXPECT_GE(canvas.resident_textures(), many.size());
    EXPECT_GT(canvas.resident_bytes(), budget);
    // The next frame brings the total back within the budget.
    frame({1});
    EXPECT_LE(canvas.resident_bytes(), budget);
}

TEST(SdlCanvas, AnOutlinedTextIsComposedOnceAndAgainAtANewDensity) {
    offscreen o;
    sdl_canvas canvas(o.renderer, o.assets, 1);
    painter pen(canvas, o.assets);
    auto frame = [&](const std::string& title) {
        canvas.begin_frame();
        draw_outlined(pen, 300, 70, title, 1, 1, blue_set);
        canvas.end_frame();
    };
    frame("Pikuro");
    frame("Pikuro");
    canvas.invalidate();
    frame("Pikuro");
    EXPECT_EQ(canvas.composed_groups(), 1);
    EXPECT_EQ(canvas.rasterised_lines(), 1);
    frame("Salir");  // other words: composed anew
    EXPECT_EQ(canvas.composed_groups(), 2);
    // A denser output (a larger window, another screen): rasterised and composed again.
    canvas.set_density(2);
    frame("Salir");
    EXPECT_EQ(canvas.composed_groups(), 3);
    EXPECT_EQ(canvas.rasterised_lines(), 3);
    EXPECT_TRUE(canvas.presented());
}

TEST(SdlCanvas, EachOfTheLastRunsDrawnAheadIsComposedNotOnlyTheLast) {
    // Two elements of one screen each draw ahead what their press opens, one run after the
    // other in the same frame, and the first again later: every group is composed once.
    offscreen o;
    sdl_canvas canvas(o.renderer, o.assets, 1);
    painter pen(canvas, o.assets);
    auto run = [&](const char* text, double y) {
        canvas.begin_ahead();
        draw_outlined(pen, 300, y, text, 0.9, 0.9, pink_set, 4);
        canvas.end_ahead();
    };
    auto frame = [&] {
        canvas.begin_frame();
        canvas.draw(background_cmd{"spr_fondo_menu"});
        canvas.end_frame();
    };
    frame();
    run("Vótanos", 430);
    run("Más juegos", 560);
    frame();
    frame();
    EXPECT_EQ(canvas.composed_groups(), 2);
    run("Vótanos", 430);
    frame();
    frame();
    EXPECT_EQ(canvas.composed_groups(), 2);
}

TEST(SdlCanvas, GroupsDrawnAheadAreComposedOneAFrameBeforeAFrameShowsThem) {
    // Two canvases draw the same overlay; one had its entries drawn ahead. Its frames before
    // compose them, one a frame, and show none of them; the frame that opens the overlay
    // composes nothing, and puts the same pixels on the screen as the other's.
    auto entries = [](painter& pen) {
        draw_outlined(pen, 300, 430, "Vótanos", 0.9, 0.9, pink_set, 4);
        draw_outlined(pen, 300, 560, "Más juegos", 0.9, 0.9, pink_set, 4);
        draw_plain(pen, 300, 900, "not a group", 1);  // no group: nothing to compose
    };
    auto frame = [](sdl_canvas& canvas, const std::function<void()>& draw) {
        canvas.begin_frame();
        canvas.draw(background_cmd{"spr_fondo_menu"});
        draw();
        canvas.end_frame();
    };
    std::vector<Uint32> before[2], shown[2];
    for (int ahead = 0; ahead < 2; ++ahead) {
        offscreen o;
        sdl_canvas canvas(o.renderer, o.assets, 1);
        painter pen(canvas, o.assets);
        frame(canvas, [] {});
        if (ahead == 1) {
            canvas.begin_ahead();
            entries(pen);
            canvas.end_ahead();
        }
        for (int i = 1; i <= 3; ++i) {
            frame(canvas, [] {});
            EXPECT_EQ(canvas.composed_groups(), ahead ? std::min(i, 2) : 0) << i;
        }
        EXPECT_EQ(canvas.rasterised_lines(), ahead ? 2 : 0);  // not the plain line, not drawn
        const auto* px = static_cast<const Uint32*>(o.surface->pixels);
        const auto n = static_cast<std::size_t>(o.surface->w * o.surface->h);
        before[ahead].assign(px, px + n);
        frame(canvas, [&] { entries(pen); });
        EXPECT_EQ(canvas.composed_groups(), 2);
        shown[ahead].assign(px, px + n);
    }
    EXPECT_TRUE(before[0] == before[1]) << "nothing drawn ahead is shown";
    EXPECT_TRUE(shown[0] == shown[1]);
    EXPECT_FALSE(shown[1] == before[1]);
}

}  // namespace
}  // namespace pikuro::sdl
