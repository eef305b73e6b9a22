// A fade over a still screen is blended over the picture kept from its first frame, where
// SDL draws the whole screen again beneath it at every frame: every pixel must be the one SDL
// draws, while the screen beneath holds still, when part of it moves mid-fade, and after the
// fade, when only the places that change are drawn again.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_canvas.hpp"
#include "sdl/support/own_and_sdl_outputs.hpp"
#include "sdl/support/real_assets_output.hpp"

namespace pikuro::sdl {
namespace {

// Frames 0-8 fade out (a heart moves at frame 4, the text at 6); 9-17 fade in over another
// screen, under a banner; 18-21 have no fade and a heart moving; 22-25 fade out again; 26-28 fade a
// bare background (drawn in one pass with its fade, nothing kept).
std::vector<draw_cmd> frame(int n) {
    if (n >= 26)
        return {background_cmd{"spr_fondo_menu"}, rect_cmd{0, 0, 600, 1080, black, n * 0.02}};
    const bool second = n >= 9 && n < 22;
    std::vector<draw_cmd> f{
        background_cmd{second ? "spr_fondo_juego" : "spr_fondo_menu"},
        sprite_cmd{"spr_promo1", 0, 170, 420, 1, 1, 0},
        sprite_cmd{"spr_corazon", 0, 420.25 + (n >= 4) * 3 + (n >= 18) * n, 330.5, 0.45, 0.45, 15}};
    f.push_back(text_cmd{"fnt_letras", n >= 6 ? "Hola" : "Adiós", 300, 760, halign::center,
                         valign::middle, 1, 1, 0, flat(white)});
    double a = 0;
    if (n < 9) a = (n + 1) * 0.1;
    if (n >= 9 && n < 18) a = (18 - n) * 0.1;
    if (n >= 22) a = (n - 21) * 0.15;
    if (a > 0) f.push_back(rect_cmd{0, 0, 600, 1080, black, a});
    if (second) {  // a banner over the fade, as an ad's is, its text changing
        f.push_back(rect_cmd{0, 990, 600, 1080, colour::hex(0xFFFFFF), 1});
        f.push_back(text_cmd{"fnt_letras", n % 2 ? "Ad" : "Ad!", 300, 1035, halign::center,
                             valign::middle, 0.6, 0.6, 0, flat(black)});
    }
    return f;
}

TEST(KeptFade, EveryPixelIsTheOneTheRendererDraws) {
    const real_assets_output assets;
    expect_drawn_alike(assets.assets, 29, frame);
}

}  // namespace
}  // namespace pikuro::sdl
