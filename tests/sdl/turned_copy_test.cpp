// On the software renderer the canvas draws turned pictures itself, where SDL would draw two
// textured triangles: every pixel must be the one SDL draws. The same frames go to two
// outputs, one drawn by the canvas's own copy and one left to SDL, at several densities,
// with borders, tints, fades, mirrors and pictures half off the screen, and with changes
// small enough that only their places are drawn again (the cut the renderer applies).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_canvas.hpp"
#include "sdl/support/own_and_sdl_outputs.hpp"
#include "sdl/support/real_assets_output.hpp"

namespace pikuro::sdl {
namespace {

// Frame `n` of a scene of turned pictures that move a little each of the first frames;
// then they hold still while small fills move across them, so that only the fills' places
// are drawn again and the pictures are cut to them.
std::vector<draw_cmd> frame(int n) {
    std::vector<draw_cmd> f{rect_cmd{0, 0, 600, 540, colour::hex(0x208080), 1},
                            rect_cmd{0, 540, 600, 1080, colour::hex(0x803060), 1}};
    const double t = std::min(n, 3);
    // Hearts of several sizes spinning, one fading, one half off the left edge.
    f.push_back(sprite_cmd{"spr_corazon", 0, 150 + t * 0.5, 200 + t * 3, 0.35, 0.35, 250 + t * 7});
    f.push_back(sprite_cmd{"spr_corazon", 0, 420.25, 330.5 - t, 0.45, 0.45, 150 - t * 11,
                           flat(white), 0.6 - t * 0.04});
    f.push_back(sprite_cmd{"spr_corazon", 0, -12, 700, 1, 1, 33 + t});
    // Notes rocking near the upright, mirrored, tinted through their alpha.
    f.push_back(sprite_cmd{"spr_nota1", 0, 300, 900 - t * 4, 0.8, 0.8, 0.4 - t * 0.3});
    f.push_back(sprite_cmd{"spr_nota1", 0, 520.7, 1060, -0.8, 0.8, 89.6 + t});
    f.push_back(sprite_cmd{"spr_nota1", 0, 80, 420, 0.8, -0.8, 180 + t * 2, flat(white), 0.5});
    // A note first copied upright and fading (SDL leaves that alpha on its texture), then
    // drawn turned: the turned one is tinted by its own alpha alone.
    f.push_back(sprite_cmd{"spr_nota2", 0, 450, 150, 0.8, 0.8, 0, flat(white), 0.33});
    f.push_back(sprite_cmd{"spr_nota2", 0, 450, 250 + t, 0.8, 0.8, 20 + t * 3});
    // A turned text of one colour (drawn by SDL, as its texture cannot be read).
    f.push_back(text_cmd{"fnt_letras", "Hola", 300, 600, halign::center, valign::middle, 1, 1,
                         12 + t, flat(colour::hex(0xFFCC00))});
    // Texts shaded from top to bottom, which SDL draws as two triangles tinted a pixel at a
    // time even upright: upright, turned, faded, of two lines, and moving.
    const corners shade = vertical(colour::hex(0x00FFFF), colour::hex(0x0000FF));
    f.push_back(text_cmd{"fnt_titulos", "Piku", 300, 500 + t, halign::center, valign::middle, 1, 1,
                         0, shade});
    f.push_back(text_cmd{"fnt_titulos", "ro", 180.5, 760, halign::center, valign::middle, 0.9, 0.9,
                         -8 - t, shade, 0.7});
    f.push_back(text_cmd{"fnt_letras", "Dos\nlíneas", 430, 980, halign::center, valign::middle, 1.2,
                         1.2, 0, vertical(colour::hex(0xFFA0FF), colour::hex(0x800080))});
    // Each crosses a picture's middle, from frame 3 on.
    const double x = (n - 3) * 5.5;
    for (const auto& [cx, cy] : {std::pair{151.5, 209.0},
                                 {420.25, 327.5},
                                 {-12.0, 700.0},
                                 {300.0, 888.0},
                                 {300.0, 503.0},
                                 {430.0, 980.0},
                                 {520.7, 1060.0},
                                 {80.0, 420.0}})
        f.push_back(rect_cmd{cx - 25 + x, cy - 3.5, cx - 19 + x, cy + 3.25, white, 1});
    return f;
}

TEST(TurnedCopy, EveryPixelIsTheOneTheRendererDraws) {
    const real_assets_output assets;  // SDL, fonts and the manifest
    expect_drawn_alike(assets.assets, 12, frame);
}

}  // namespace
}  // namespace pikuro::sdl
