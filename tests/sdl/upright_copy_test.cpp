// On the software renderer the canvas copies upright pictures itself, blended and stretched,
// where SDL would copy them: every pixel must be the one SDL draws. The same frames go to
// two outputs, one drawn by the canvas's own copy and one left to SDL, at several sizes of
// window, with pulsing (stretched) tiles, texts, boxes, fades, tints, mirrors, pictures at edges,
// and with changes small enough that only their places are drawn again.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/sdl/blend_copy.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "sdl/support/own_and_sdl_outputs.hpp"
#include "sdl/support/real_assets_output.hpp"

namespace pikuro::sdl {
namespace {

// Frame `n`: tiles that pulse and pictures that move over the first eight frames; then
// all hold still while small fills move across them, so that they are cut to places.
std::vector<draw_cmd> frame(int n) {
    std::vector<draw_cmd> f{rect_cmd{0, 0, 600, 540, colour::hex(0x208080), 1},
                            rect_cmd{0, 540, 600, 1080, colour::hex(0x803060), 1}};
    const double t = std::min(n, 8);
    const double pulse = 1 + t * 0.009;
    f.push_back(sprite_cmd{"spr_promo1", 0, 170, 420, pulse, pulse, 0});
    f.push_back(sprite_cmd{"spr_promo2", 0, 430.3, 690.6, 1.081 - t * 0.01, 1.081 - t * 0.01, 0});
    // Hearts at their own size: moving, fading, tinted, at the edges.
    f.push_back(sprite_cmd{"spr_corazon", 0, 150 + t * 0.5, 200 + t * 3, 0.35, 0.35, 0});
    f.push_back(sprite_cmd{"spr_corazon", 0, 420.25, 330.5 - t, 0.45, 0.45, 0, flat(white),
                           0.6 - t * 0.04});
    f.push_back(sprite_cmd{"spr_corazon", 0, 300, 900, 0.4, 0.4, 0, flat(colour::hex(0xFFCC00))});
    f.push_back(sprite_cmd{"spr_corazon", 0, -12, 700, 0.5, 0.5, 0});
    f.push_back(sprite_cmd{"spr_corazon", 0, 590, 1075 - t, 0.5, 0.5, 0});
    f.push_back(sprite_cmd{"spr_nota1", 0, 80, 960, -0.8, 0.8, 0});
    f.push_back(sprite_cmd{"spr_letras_portada", 0, 300, 120 + t, 0.7, 0.7, 0, flat(white),
                           0.3 + t * 0.05});
    // Boxes, as the result's badge has them: a shadow, opaque plates.
    const double bx = 470, by = 520 + t;
    f.push_back(round_rect_cmd{bx - 40, by - 40, bx + 44, by + 44, 40, 40, black, 0.5});
    f.push_back(round_rect_cmd{bx - 44, by - 44, bx + 40, by + 40, 40, 40, white, 1});
    f.push_back(
        round_rect_cmd{bx - 37, by - 37, bx + 33, by + 33, 33, 33, colour::hex(0x33AA55), 1});
    // Texts: at their own size, stretched, in an ink of their own, moving.
    f.push_back(text_cmd{"fnt_letras", "Hola", 300, 600 + t, halign::center, valign::middle, 1, 1,
                         0, flat(white)});
    f.push_back(text_cmd{"fnt_letras", "Correct!", 300.4, 760, halign::center, valign::middle, 1.2,
                         1.2, 0, flat(colour::hex(0x3366FF))});
    const double x = (n - 8) * 7.5;
    for (const auto& [cx, cy] : {std::pair{170.0, 420.0},
                                 {430.3, 690.6},
                                 {154.0, 224.0},
                                 {420.25, 322.5},
                                 {-12.0, 700.0},
                                 {590.0, 1067.0},
                                 {300.0, 128.0},
                                 {300.0, 606.0},
                                 {300.0, 760.0},
                                 {470.0, 528.0}})
        f.push_back(rect_cmd{cx - 40 + x, cy - 3.5, cx - 31 + x, cy + 3.25, white, 1});
    return f;
}

TEST(UprightCopy, EveryPixelIsTheOneTheRendererDraws) {
    const real_assets_output assets;  // SDL, fonts and the manifest
    ASSERT_TRUE(blend_copy_is_sdls()) << "the canvas would leave every copy to SDL";
    expect_drawn_alike(assets.assets, 16, frame);
}

}  // namespace
}  // namespace pikuro::sdl
