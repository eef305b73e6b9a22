// The text cache on its own: lines rasterised once, recoloured and stretched from the one
// rasterised, laid out as the text says, and groups keyed and placed to be composed.
#include "platform/sdl/text_cache.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdl/support/real_assets_output.hpp"

namespace pikuro::sdl {
namespace {

TEST(TextCache, ALineIsRasterisedOnceWhateverItsInk) {
    real_assets_output o;
    // A budget of 64 MiB is far more than these few short lines take, so nothing is let go during
    // the test and the entries compared by address below stay alive.
    texture_store store(64u << 20);
    text_cache texts(o.renderer, o.assets, store, 1);
    const auto* white_line = texts.line("fnt_letras", "Hola");
    // The line keeps its pixels beside its texture, since a line in another ink is made from them
    // and not from the font again.
    ASSERT_TRUE(white_line && white_line->texture && white_line->pixels);
    EXPECT_EQ(texts.line("fnt_letras", "Hola"), white_line);
    const auto* red = texts.line("fnt_letras", "Hola", colour::hex(0xFF0000));
    ASSERT_TRUE(red && red->texture);
    EXPECT_NE(red, white_line);
    EXPECT_EQ(red->w, white_line->w);
    // Red has an entry of its own, yet the count is still 1: it was recoloured from the white
    // line. A second pass through the font would give 2.
    EXPECT_EQ(texts.rasterised(), 1);
    // An empty line draws nothing but takes the font's height; an unknown font, nothing.
    const auto* empty = texts.line("fnt_letras", "");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->texture, nullptr);
    EXPECT_EQ(empty->h, white_line->h);
    EXPECT_EQ(texts.line("fnt_nothing", "Hola"), nullptr);
    // Neither the empty line nor the unknown font reached the rasteriser, so the count has not
    // moved.
    EXPECT_EQ(texts.rasterised(), 1);
}

TEST(TextCache, ATextsLinesAreStackedAndAlignedAboutItsPoint) {
    real_assets_output o;
    texture_store store(64u << 20);
    text_cache texts(o.renderer, o.assets, store, 2);  // two output pixels a virtual pixel
    // Lines are measured in output pixels and the layout is in virtual ones, so at density 2 each
    // measure is halved.
    const double w1 = texts.line("fnt_letras", "uno")->w / 2.0,
                 w2 = texts.line("fnt_letras", "dos tres")->w / 2.0,
                 h = texts.line("fnt_letras", "uno")->h / 2.0;
    struct layout_case {
        halign ha;
        valign va;
        double left1, left2, top;
    };
    // The text is two lines of height h, placed at (100, 200). Its block is 2h tall, so middle
    // starts it at 200 - h and bottom at 200 - 2h. Across, each line is aligned by its own width,
    // which is why the shorter "uno" and the longer "dos tres" start at different places unless
    // aligned left.
    for (const auto& c :
         {layout_case{halign::left, valign::top, 100, 100, 200},
          layout_case{halign::center, valign::middle, 100 - w1 / 2, 100 - w2 / 2, 200 - h},
          layout_case{halign::right, valign::bottom, 100 - w1, 100 - w2, 200 - 2 * h}}) {
        const auto lines =
            texts.layout(text_cmd{"fnt_letras", "uno\ndos tres", 100, 200, c.ha, c.va});
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, "uno");
        EXPECT_DOUBLE_EQ(lines[0].left, c.left1);
        EXPECT_DOUBLE_EQ(lines[1].left, c.left2);
        EXPECT_DOUBLE_EQ(lines[0].top, c.top);
        EXPECT_DOUBLE_EQ(lines[1].top, c.top + h);
        EXPECT_DOUBLE_EQ(lines[1].w, w2);
    }
    // A gradient from top to bottom of the whole text: each line takes its own slice.
    const colour top = colour::hex(0xFF0000), bottom = colour::hex(0x0000FF);
    // Red at the top runs to blue at the bottom. The two lines are equally tall, so the seam
    // between them falls halfway: the first line ends, and the second begins, with blue at 0.5.
    const auto lines = texts.layout(text_cmd{"fnt_letras",
                                             "uno\ndos",
                                             100,
                                             200,
                                             halign::left,
                                             valign::top,
                                             1,
                                             1,
                                             0,
                                             {top, top, bottom, bottom}});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].colours[0], top);
    EXPECT_NEAR(lines[0].colours[3].b, 0.5, 1e-6);
    EXPECT_NEAR(lines[1].colours[0].b, 0.5, 1e-6);
    EXPECT_EQ(lines[1].colours[3], bottom);
}

TEST(TextCache, AStretchedLineIsStretchedOncePerSize) {
    real_assets_output o;
    texture_store store(64u << 20);
    text_cache texts(o.renderer, o.assets, store, 1);
    // This texture is the source that each stretched copy below is made from, so it has to come
    // from the cache first.
    SDL_Texture* line = texts.line("fnt_letras", "Hola")->texture;
    const auto* wide = texts.stretched("fnt_letras", "Hola", white, line, 200, 50);
    ASSERT_TRUE(wide && wide->texture);
    EXPECT_EQ(wide->w, 200);
    EXPECT_EQ(wide->h, 50);
    EXPECT_EQ(texts.stretched("fnt_letras", "Hola", white, line, 200, 50), wide);
    // Width and ink are both part of what identifies a copy: one pixel more, or black for white,
    // gives another entry, while the same request finds the first one.
    EXPECT_NE(texts.stretched("fnt_letras", "Hola", white, line, 201, 50), wide);
    EXPECT_NE(texts.stretched("fnt_letras", "Hola", black, line, 200, 50), wide);
    EXPECT_EQ(store.count(), 4u);  // the line and three stretched copies
}

TEST(TextCache, OnlyAGroupOfTextsIsComposedAndItsAreaHoldsAllOfThem) {
    real_assets_output o;
    texture_store store(64u << 20);
    text_cache texts(o.renderer, o.assets, store, 1);
    // The same text twice, the second 3 to the right and 4 down, so that neither one's box holds
    // the other's.
    const text_cmd a{"fnt_letras", "Hola", 100, 100}, b{"fnt_letras", "Hola", 103, 104};
    const std::vector<draw_cmd> two{a, b}, mixed{a, rect_cmd{0, 0, 1, 1, white}};
    const auto key = text_cache::group_key(two, 0, 2);
    ASSERT_TRUE(key);
    // A single command that is not a text leaves the whole range without a key, so it cannot be
    // composed.
    EXPECT_FALSE(text_cache::group_key(mixed, 0, 2));
    // The key depends on how many commands the range takes and on their order: the same two texts
    // swapped make another key.
    EXPECT_NE(*key, *text_cache::group_key(two, 0, 1));
    EXPECT_NE(*key, *text_cache::group_key(std::vector<draw_cmd>{b, a}, 0, 2));
    const auto at = texts.group_area(two, 0, 2);
    ASSERT_TRUE(at);
    const auto* l = texts.line("fnt_letras", "Hola");
    // Both copies, a pixel's margin around: the first's top left, the second's bottom right.
    EXPECT_DOUBLE_EQ(at->left, std::floor(100 - l->w / 2.0) - 1);
    EXPECT_DOUBLE_EQ(at->top, std::floor(100 - l->h / 2.0) - 1);
    EXPECT_EQ(at->w, static_cast<int>(std::ceil(103 + l->w / 2.0) - at->left) + 1);
    EXPECT_EQ(at->h, static_cast<int>(std::ceil(104 + l->h / 2.0) - at->top) + 1);
    EXPECT_EQ(texts.composed(*key), nullptr);
    // The entry is kept even with a null texture, so a later look-up by the key finds it instead
    // of null.
    const auto& kept = texts.keep_composed(*key, nullptr, *at);
    EXPECT_EQ(texts.composed(*key), &kept);
    EXPECT_EQ(texts.composed_count(), 0);  // nothing was composed into it
    EXPECT_DOUBLE_EQ(kept.x, at->left + 0.25);
}

TEST(TextCache, ANewDensityOpensTheFontsAgain) {
    real_assets_output o;
    texture_store store(64u << 20);
    text_cache texts(o.renderer, o.assets, store, 1);
    // The height is copied out, as clearing the store below does away with the entry it is read
    // from.
    const int one = texts.line("fnt_letras", "Hola")->h;
    store.clear();  // the canvas drops what was made at the old density
    texts.set_density(2);
    const int two = texts.line("fnt_letras", "Hola")->h;
    // Font heights are whole pixels, so doubling the density need not double the height exactly.
    EXPECT_NEAR(two, 2 * one, 2);
    // The count runs on across the change of density: once at 1 and once at 2.
    EXPECT_EQ(texts.rasterised(), 2);
}

}  // namespace
}  // namespace pikuro::sdl
