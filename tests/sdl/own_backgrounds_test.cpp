// Backgrounds the canvas draws itself on the software renderer, where SDL would copy and
// blend: a translucent one with nothing beneath it (the exit screen's), from a copy made
// once over the black of the clear; an opaque one under a fade of the whole screen (the
// splash's cover), in one pass. Every pixel must be the one SDL draws, in whole frames and
// in places drawn again.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_canvas.hpp"
#include "sdl/support/own_and_sdl_outputs.hpp"
#include "sdl/support/real_assets_output.hpp"

namespace pikuro::sdl {
namespace {

std::vector<draw_cmd> exit_frame(int n) {
    const double pulse = 1 + (n % 9) * 0.009;
    return {background_cmd{"spr_fondo_menu_2"},
            sprite_cmd{"spr_promo3", 0, 170, 420, pulse, pulse, 0},
            rect_cmd{40.0 + n * 6, 700, 52.0 + n * 6, 707.5, colour::hex(0xFFE066), 1},
            sprite_cmd{"spr_corazon", 0, 300, 1060 - n * 0.5, 0.5, 0.5, 0}};
}

TEST(BackgroundOnBlack, EveryPixelIsTheOneTheRendererDraws) {
    const real_assets_output assets;
    expect_drawn_alike(assets.assets, 12, exit_frame);
}

// The cover lifts off the background, the lettering fading in over it from frame 6; then
// fills over part of the screen, which are left to SDL.
std::vector<draw_cmd> cover_frame(int n) {
    std::vector<draw_cmd> f{background_cmd{"spr_fondo_menu"}};
    if (n < 12) f.push_back(rect_cmd{0, 0, 600, 1080, black, 1 - n * 0.083});
    if (n >= 12) f.push_back(rect_cmd{0, 0, 600, 1000, black, 0.5});
    if (n >= 6)
        f.push_back(
            sprite_cmd{"spr_letras_portada", 0, 300, 460, 1, 1, 0, flat(white), (n - 5) * 0.1});
    return f;
}

TEST(FadedBackground, EveryPixelIsTheOneTheRendererDraws) {
    const real_assets_output assets;
    expect_drawn_alike(assets.assets, 14, cover_frame);
}

}  // namespace
}  // namespace pikuro::sdl
