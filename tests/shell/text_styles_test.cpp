/*
 * Records what the text styles draw and checks the number, order, place and colour of the copies.
 * The fixture's texts() keeps the order of drawing, so an index in a test is a position in that
 * order and a later text lies over an earlier one. The language test at the end uses a whole
 * test_game instead.
 */
#include "shell/text_styles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/headless/recording_canvas.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

// The pen is built from the canvas and the manifest, and members are initialised in the order they
// are declared, so both must stay above it.
struct pen_fixture {
    recording_canvas canvas;
    manifest none;
    painter pen{canvas, none};
    std::vector<text_cmd> texts() const {
        std::vector<text_cmd> out;
        // std::get throws if a recorded call is not a text, so a test that draws something else
        // fails here.
        for (const auto& c : canvas.calls()) out.push_back(std::get<text_cmd>(c));
        return out;
    }
};

TEST(DrawTextOutline, EighteenCopiesAt20DegreeStepsThenTheCentreInTheFormerColour) {
    pen_fixture f;
    const colour before = colour::hex(0x123456), outline = colour::hex(0xABCDEF);
    f.pen.set_colour(before);
    draw_text_outline(f.pen, 100, 100, "Hola", 3, outline, 18, 1.5, 0.5, 0);
    const auto t = f.texts();
    ASSERT_EQ(t.size(), 19u);
    EXPECT_NEAR(t[0].x, 102.1213, 1e-4);
    EXPECT_NEAR(t[0].y, 97.8787, 1e-4);
    for (int k = 0; k < 18; ++k) {
        // The copies start at 45 degrees and go 20 degrees further each time, 18 * 20 = 360, a
        // full turn. The sine is subtracted because y grows downwards: copy 0 is at 100 + 3 *
        // 0.7071 = 102.1213 and 100 - 2.1213 = 97.8787.
        const double a = (45 + 20.0 * k) * std::numbers::pi / 180;
        EXPECT_NEAR(t[k].x, 100 + 3 * std::cos(a), 1e-9) << k;
        EXPECT_NEAR(t[k].y, 100 - 3 * std::sin(a), 1e-9) << k;
        EXPECT_EQ(t[k].colours, flat(outline));
        EXPECT_EQ(t[k].xscale, 1.5);
        EXPECT_EQ(t[k].yscale, 0.5);
    }
    EXPECT_EQ(t[18].x, 100);
    EXPECT_EQ(t[18].y, 100);
    EXPECT_EQ(t[18].colours, flat(before));
    // The outline colour must not stay on the pen for whatever is drawn next.
    EXPECT_EQ(f.pen.current_colour(), before);
}

TEST(DrawTextOutline, FourCopiesAreTheDiagonalsAndHashBreaksLines) {
    pen_fixture f;
    draw_text_outline(f.pen, 0, 0, "a#b", 2, black, 4, 1, 1, 0);
    const auto t = f.texts();
    ASSERT_EQ(t.size(), 5u);
    // With four copies the step is 90 degrees, so each offset is 2 * cos 45 = 1.4142 either way.
    const double d = std::sqrt(2.0);
    const double expected[4][2] = {{d, -d}, {-d, -d}, {-d, d}, {d, d}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(t[k].x, expected[k][0], 1e-9);
        EXPECT_NEAR(t[k].y, expected[k][1], 1e-9);
    }
    for (const auto& x : t) EXPECT_EQ(x.text, "a\nb");
}

TEST(TextStyles, OutlinedIs39DrawsEndingWithPassTwoAndTheFace) {
    // The distance d moves the second pass only. Its radius stays 4, so with d = 3 its first copy
    // is at x = 303 + 2.8284 = 305.8284.
    for (double d : {4.0, 3.0}) {
        pen_fixture f;
        draw_outlined(f.pen, 300, 70, "Piku", 0.8, 0.7, blue_set, d);
        const auto t = f.texts();
        // Two passes of 18 copies and a centre make 38, and the face is the last. Pass 1 has
        // indices 0 to 18, pass 2 has 19 to 37, and the face is 38.
        ASSERT_EQ(t.size(), 39u);
        for (const auto& x : t) {
            EXPECT_EQ(x.font, fnt_titulos);
            EXPECT_EQ(x.h, halign::center);
            EXPECT_EQ(x.v, valign::middle);
        }
        EXPECT_EQ(t[18].colours, flat(white));  // pass 1's centre copy
        EXPECT_EQ(t[18].x, 301);
        EXPECT_EQ(t[37].colours, flat(white));  // pass 2's centre copy, last before the face
        EXPECT_EQ(t[37].x, 300 + d);
        EXPECT_EQ(t[37].y, 70 + d);
        EXPECT_NEAR(t[19].x, 300 + d + 4 * std::cos(std::numbers::pi / 4),
                    1e-9);  // pass 2 radius 4
        EXPECT_EQ(t[0].colours, flat(blue_set.outline));
        EXPECT_EQ(t[38].x, 301);
        EXPECT_EQ(t[38].y, 71);
        EXPECT_EQ(t[38].colours, vertical(blue_set.top, blue_set.bottom));
    }
}

TEST(TextStyles, ShadowedAndPlain) {
    pen_fixture f;
    // Neither style draws with this alignment, so the checks at the end can tell that it was put
    // back.
    f.pen.set_align(halign::left, valign::top);
    draw_shadowed(f.pen, 300, 410, "Si", 1.2, green_set, 1);
    draw_plain(f.pen, 300, 110, "¿Qué animal es?", 1, valign::top);
    const auto t = f.texts();
    // The shadowed text takes three draws, black 4 to the right, white 2 down and the face 1 to
    // the right, and the plain text takes one.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].colours, flat(black));
    EXPECT_EQ(t[0].x, 304);
    EXPECT_EQ(t[1].colours, flat(white));
    EXPECT_EQ(t[1].y, 412);
    EXPECT_EQ(t[2].colours, vertical(green_set.top, green_set.bottom));
    EXPECT_EQ(t[2].x, 301);
    EXPECT_EQ(t[2].font, fnt_letras);
    EXPECT_EQ(t[2].v, valign::middle);
    EXPECT_EQ(t[3].colours, flat(white));
    EXPECT_EQ(t[3].v, valign::top);
    EXPECT_EQ(t[3].h, halign::center);
    // The shared alignment is what it was.
    EXPECT_EQ(f.pen.h_align(), halign::left);
    EXPECT_EQ(f.pen.v_align(), valign::top);
}

TEST(Language, SpanishOnlyForEs) {
    // The code must match "es" exactly: capitals, and a related language such as "ca", give
    // English.
    const std::pair<const char*, bool> cases[] = {{"es", true},  {"en", false}, {"fr", false},
                                                  {"ca", false}, {"", false},   {"ES", false}};
    for (auto [code, spanish] : cases) {
        test_game g;
        g.device.language_code = code;
        EXPECT_EQ(g.world.tr("Hola", "Hello"), spanish ? "Hola" : "Hello") << code;
    }
}

}  // namespace
}  // namespace pikuro::testing
