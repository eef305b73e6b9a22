// A group of texts (an outlined title: some forty outline copies and a face shaded from top
// to bottom) is composed once into a texture of its own. On the software renderer the
// canvas composes it in memory with its own copies and triangles, where SDL would blend
// each copy into a texture a pixel at a time: every pixel of every frame that shows it must
// be the one SDL gives. The same frames go to an output where the canvas draws what it can
// and to one where SDL draws everything, at several sizes of window.
#include <gtest/gtest.h>

#include <string>

#include "runtime/painter.hpp"
#include "sdl/support/own_and_sdl_outputs.hpp"
#include "sdl/support/real_assets_output.hpp"
#include "shell/text_styles.hpp"

namespace pikuro::sdl {
namespace {

// Frame `n`: titles and labels as the screens draw them, over two fills; one of them moves
// for the first frames (composed again at each place), then small fills cross them, so
// that only those places are drawn again from the composed texture.
void paint(canvas& c, const manifest& assets, int n) {
    c.draw(rect_cmd{0, 0, 600, 540, colour::hex(0x208080), 1});
    c.draw(rect_cmd{0, 540, 600, 1080, colour::hex(0x803060), 1});
    painter pen(c, assets);
    const double t = n < 3 ? n : 3;
    draw_outlined(pen, 300, 90, "Piku", 1, 1, blue_set);
    draw_outlined(pen, 300.5, 260 + t * 3.25, "ro", 1.1, 1.1, pink_set, 4);
    draw_outlined(pen, 180, 480, "Más juegos", 0.7, 0.7, green_set, 3);
    draw_shadowed(pen, 300, 700, "Dos\nlíneas", 1.2, pink_set);
    // A group at the edge of the screen, partly off it.
    draw_outlined(pen, 20, 1050, "Vótanos", 0.9, 0.9, blue_set);
    // A group with a turned outline, and a mirrored copy that only SDL draws: it draws that
    // and what follows over what the canvas composed before it.
    pen.set_font(fnt_titulos);
    c.begin_group();
    pen.text(420, 880, "Hola", 1, 1, 0, flat(colour::hex(0xFFCC00)), 1);
    pen.text(420, 880, "Hola", -1, 1, 0, flat(colour::hex(0x33AA55)), 0.5);
    draw_text_outline(pen, 420, 880, "Hola", 3, colour::hex(0x800080), 8, 1, 1, 12);
    c.end_group();
    if (n >= 3) {
        const double x = (n - 3) * 9.5;
        for (const double y : {90.0, 270.0, 480.0, 700.0, 880.0, 1050.0})
            c.draw(rect_cmd{x, y - 4, x + 7, y + 3.5, white, 1});
    }
}

TEST(ComposedGroup, EveryPixelIsTheOneTheRendererComposes) {
    const real_assets_output assets;  // SDL, fonts and the manifest
    expect_painted_alike(assets.assets, 10, [&](canvas& c, int n) { paint(c, assets.assets, n); });
}

}  // namespace
}  // namespace pikuro::sdl
