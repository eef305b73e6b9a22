/*
 * Tests the question grid: 44 squares on two pages of 22, each locked, answered or at the
 * frontier. open_grid saves a chosen progress and brings the game to page 1; a test then taps,
 * drags or waits, and reads the squares, the draws and the state. Opening a question shows first
 * as a fade towards it, with pantalla already set, so many tests look for the fade and need not
 * wait for the next screen.
 */
#include "screens/play/niveles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/play_driver.hpp"
#include "shell/fade.hpp"

namespace pikuro::testing {
namespace {

// A game on the grid of `nivel`, saved with `frontier` and `list`, page 1 built.
void open_grid(play_game& g, int nivel, int frontier, const std::vector<int>& list) {
    // Saved before the menu is entered, so that the level button finds this progress and leads to
    // the grid.
    g.save(nivel, frontier, list);
    g.to_menu();
    if (frontier == 1) {
        // As after a reset: the menu's level button would open question 1 instead.
        g.state().nivel = nivel;
        fade_to(g.world, screens::niveles);
    } else {
        g.choose(nivel);
    }
    g.settle(screens::niveles);
}

// The page button needs the tap and then two frames, after which the squares of the new page can
// be looked up.
void to_page_2(play_game& g) {
    g.tap(page_x, page_y);
    g.run(2);
}

// False also when no fade runs, so it serves for both outcomes of a tap.
bool fading_to(play_game& g, const std::string& screen) {
    auto* f = g.world.find<fade>();
    return f && f->pantalla == screen;
}

TEST(QuestionGrid, ShowsLocksMarksAndTheFrontierOnBothPages) {
    // Some marks lie beyond the smaller frontiers on purpose: at frontier 2, the right answers at
    // 3, 22, 30 and 44 must not show.
    const auto list = list_with_right({1, 3, 22, 30, 44});
    // 1 has nothing answered, 2 has one answer, 23 puts the frontier first on page 2, and 45
    // leaves no frontier square at all.
    for (int frontier : {1, 2, 23, 45}) {
        SCOPED_TRACE(frontier);
        play_game g;
        open_grid(g, 1, frontier, list);
        // Right and wrong answers together make up the questions before the frontier: 22 at
        // frontier 23, whatever the list holds after them.
        EXPECT_EQ(g.state().ganadas + g.state().perdidas, frontier - 1);
        for (int page : {1, 2}) {
            if (page == 2) to_page_2(g);
            // Gives the pulse time to move the frontier square away from its resting scale of 0.7,
            // which is compared exactly below.
            g.run(5);
            ASSERT_EQ(g.squares().size(), 22u);
            EXPECT_EQ(g.world.exists<siguiente_pagina>(), page == 1);
            EXPECT_EQ(g.world.exists<anterior_pagina>(), page == 2);
            for (int n = 22 * (page - 1) + 1; n <= 22 * page; ++n) {
                SCOPED_TRACE(n);
                auto* sq = g.square(n);
                ASSERT_NE(sq, nullptr);
                EXPECT_EQ(std::pair(sq->x, sq->y), square_at(n));
                // At frontier 2, squares 1 and 2 are active and 3 is locked. Only square 1 has a
                // mark, taken from list[0]; the frontier itself still has -1.
                EXPECT_EQ(sq->activado, n <= frontier ? 1 : 0);
                EXPECT_EQ(sq->acierto, n < frontier ? list[static_cast<std::size_t>(n - 1)] : -1);
                EXPECT_EQ(sq->xscale != 0.7, n == frontier);  // only the frontier pulses
            }
        }
    }
}

TEST(QuestionGrid, DrawsEachKindOfSquare) {
    play_game g;
    open_grid(g, 1, 3, list_with_right({1}));
    const auto c1 = colour::hex(0x00EB48);
    // Square 1: right, tick in green; square 2: wrong, cross in red; 3: frontier; 4: locked.
    auto drawn = [&](const std::string& name, double x, double y, corners c) {
        // Positions are compared with a small tolerance, as they come from sums of doubles; name
        // and colours must match exactly.
        for (const auto& s : g.sprites(name))
            if (std::abs(s.x - x) < 1e-9 && std::abs(s.y - y) < 1e-9 && s.colours == c) return true;
        return false;
    };
    const auto [x1, y1] = square_at(1);
    const auto [x2, y2] = square_at(2);
    const auto [x3, y3] = square_at(3);
    const auto [x4, y4] = square_at(4);
    EXPECT_TRUE(drawn("spr_correcto", x1 + 35, y1 + 35, flat(c1)));
    EXPECT_TRUE(drawn("spr_incorrecto", x2 + 35, y2 + 35, flat(colour::hex(0xFF0000))));
    EXPECT_TRUE(drawn("spr_cuadrado_nivel", x1, y1, vertical(c1, colour::hex(0x208028))));
    EXPECT_TRUE(drawn("spr_cuadrado_fondo", x3, y3, flat(c1)));
    EXPECT_TRUE(drawn("spr_cuadrado_nivel", x4 + 1, y4 + 1, flat(colour::hex(0xC0C0C0))));
    // The grey square, set off by one pixel, belongs to locked squares; its absence here shows
    // that the frontier is not drawn as locked.
    EXPECT_FALSE(drawn("spr_cuadrado_nivel", x3 + 1, y3 + 1, flat(colour::hex(0xC0C0C0))));
}

TEST(QuestionGrid, StandsOnTheGameBackgroundEveryPartOfItOpaque) {
    // Every kind of square: right, wrong, the frontier and locked ones, on both pages.
    play_game g;
    open_grid(g, 2, 3, list_with_right({1}));
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        if (page == 2) to_page_2(g);
        g.run(5);
        const auto& draws = g.draws();
        ASSERT_FALSE(draws.empty());
        // The background has to be the first draw, or it would cover what was drawn before it.
        EXPECT_EQ(draws.front(), draw_cmd{background_cmd{"spr_fondo_juego"}});
        int sprites = 0, texts = 0;
        for (const auto& s : g.sprites()) {
            EXPECT_EQ(s.alpha, 1) << s.name << " at " << s.x << ", " << s.y;
            ++sprites;
        }
        for (const auto& t : g.texts()) {
            EXPECT_EQ(t.alpha, 1) << t.text;
            ++texts;
        }
        // Lower bounds of 44 for each page. They also keep the alpha checks from passing on an
        // empty frame.
        EXPECT_GE(sprites, 22 * 2);  // each square and its face, at least
        EXPECT_GE(texts, 22 * 2);    // each number and its shadow, at least
    }
}

TEST(QuestionGrid, UnlockedNumbersRunInTheLevelsColours) {
    struct row {
        int nivel;
        colour c1, c2;
    };
    const row rows[] = {{1, colour::hex(0x00EB48), colour::hex(0x208028)},
                        {2, colour::hex(0x00B3FF), colour::hex(0x0000FF)},
                        {3, colour::hex(0xFFA0FF), colour::hex(0x800080)}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nivel);
        play_game g;
        open_grid(g, r.nivel, 3, list_with_right({}));
        const auto [x, y] = square_at(1);
        const auto texts = g.texts();
        // x and y are structured bindings, which a lambda cannot capture by name before C++20; x =
        // x and y = y make copies that it can hold.
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&, x = x, y = y](const text_cmd& t) {
            return t.text == "1" && t.x == x && t.y == y + 5 && t.colours == vertical(r.c1, r.c2);
        }));
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const text_cmd& t) {
            return t.text == "3" && t.colours == flat(r.c1);
        }));
    }
}

TEST(QuestionGrid, TheFrontierSquareBreathesBetweenItsTwoSizes) {
    play_game g;
    open_grid(g, 1, 2, list_with_right({}));
    std::vector<double> scales;
    // 90 frames hold three cycles of 30, so both extremes are met, and each of the first 60
    // samples has a partner one cycle later to compare with.
    for (int i = 0; i < 90; ++i) {
        g.run(1);
        scales.push_back(g.square(2)->xscale);
        EXPECT_EQ(g.square(2)->yscale, g.square(2)->xscale);
    }
    EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), 0.668, 1e-6);
    EXPECT_NEAR(*std::max_element(scales.begin(), scales.end()), 0.724, 1e-6);
    for (std::size_t i = 0; i + 30 < scales.size(); ++i)
        EXPECT_NEAR(scales[i], scales[i + 30], 1e-6);
}

TEST(QuestionGrid, ATapCountsOnlyWithinTenPixelsUpOrDown) {
    struct row {
        double dx, dy;
        bool opens;
    };
    // 10 pixels up or down still count and 11 do not, while a shift of 40 sideways does no harm.
    // In the row {0, 11} the first move disarms the square, the move back does not arm it again,
    // and the release opens nothing.
    const row rows[] = {{0, 0, true},   {0, 10, true},   {0, -10, true},
                        {0, 11, false}, {0, -11, false}, {40, 0, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.dx) + ", " + std::to_string(r.dy));
        play_game g;
        open_grid(g, 1, 5, list_with_right({}));
        const auto [x, y] = square_at(2);
        g.press(x, y);
        // A frame after each touch, so that the square handles them one by one, in this order.
        g.run(1);
        g.move(x + r.dx, y + r.dy);
        g.run(1);
        g.move(x, y);  // sliding back does not arm it again
        g.run(1);
        g.release(x, y);
        g.run(1);
        EXPECT_EQ(fading_to(g, screens::pregunta), r.opens);
        EXPECT_EQ(g.state().pantalla == 2, r.opens);
    }
}

TEST(QuestionGrid, AReleaseDuringAFadeDoesNothingButArmsTheSquare) {
    play_game g;
    open_grid(g, 1, 5, list_with_right({}));
    g.tap_square(2);
    const auto [x, y] = square_at(3);
    // A release with no press before it, on another square, while the fade begun by square 2 runs.
    // It may set pulsa on square 3 but must not change the question being opened.
    g.release(x, y);
    g.run(1);
    EXPECT_EQ(g.state().pantalla, 2);
    EXPECT_EQ(g.square(3)->pulsa, 1);
    g.settle(screens::pregunta);
    EXPECT_EQ(g.state().pantalla, 2);
}

TEST(QuestionGrid, ALockedSquareShowsANoticeThatWaitsTwentyFrames) {
    play_game g;
    open_grid(g, 1, 2, list_with_right({}));
    g.tap_square(10);
    ASSERT_TRUE(g.world.exists<ventana_bloqueo_pantalla>());
    EXPECT_TRUE(g.shows_text("First answer the\nquestions before it"));
    // Its plate, the notice picture in black, over the squares and the page button, and the
    // text over the plate.
    const auto& draws = g.draws();
    // get_if gives null for a draw of another kind, so backgrounds and texts are passed over. The
    // ASSERT below must come before the iterator is dereferenced.
    const auto plate = std::find_if(draws.begin(), draws.end(), [](const draw_cmd& c) {
        const auto* s = std::get_if<sprite_cmd>(&c);
        return s && s->name == "spr_aviso";
    });
    ASSERT_NE(plate, draws.end());
    const auto& s = std::get<sprite_cmd>(*plate);
    EXPECT_EQ(std::tuple(s.x, s.y, s.xscale, s.yscale, s.alpha),
              std::tuple(300.0, 500.0, 1.0, 1.0, 0.9));
    EXPECT_EQ(s.colours, flat(black));
    EXPECT_EQ(assets().sprite("spr_aviso")->width, 580);  // from (10, 400) to (590, 600)
    EXPECT_EQ(assets().sprite("spr_aviso")->height, 200);
    // No sprite may follow the plate: later draws lie on top, so one would cover the notice.
    EXPECT_TRUE(std::none_of(std::next(plate), draws.end(), [](const draw_cmd& c) {
        return std::holds_alternative<sprite_cmd>(c);
    }));
    // 19 rounds, one short of the wait. Exactly one notice each time means that a release does not
    // close it early and a tap on another locked square does not stack a second one.
    for (int i = 1; i < 20; ++i) {
        g.tap_square(i % 2 ? 11 : 12);  // releases, and taps on locked squares
        ASSERT_EQ(g.world.all<ventana_bloqueo_pantalla>().size(), 1u) << i;
    }
    g.release(300, 1000);  // the 20th frame: now a release anywhere closes it
    g.run(1);
    EXPECT_FALSE(g.world.exists<ventana_bloqueo_pantalla>());
    // The release that closes the notice does nothing more: no question or menu opens from it.
    EXPECT_FALSE(g.world.exists<fade>());
}

TEST(QuestionGrid, TheNoticeBlocksNothing) {
    play_game g;
    g.device.language_code = "es";
    open_grid(g, 1, 2, list_with_right({}));
    g.tap_square(10);
    EXPECT_TRUE(g.shows_text("Primero responde las\npreguntas anteriores"));
    // Square 2 is the frontier and so open; its tap counts at once, though the notice is still
    // within its twenty frames.
    g.tap_square(2);
    EXPECT_TRUE(fading_to(g, screens::pregunta));
    EXPECT_EQ(g.state().pantalla, 2);
}

TEST(QuestionGrid, PageButtonsWorkDuringAFadeAndTheGridReopensOnPageOne) {
    play_game g;
    // Frontier 30 lies on page 2, so opening on page 1 is not a matter of where the frontier is.
    open_grid(g, 1, 30, list_with_right({}));
    g.tap_square(1);
    ASSERT_TRUE(g.world.exists<fade>());
    to_page_2(g);
    EXPECT_NE(g.square(23), nullptr);
    ASSERT_TRUE(g.world.exists<anterior_pagina>());
    // A negative scale mirrors the picture: the button back uses the arrow turned round, and
    // stands where the button forward stood, so the same tap leads back.
    EXPECT_EQ(g.world.find<anterior_pagina>()->xscale, -1);
    g.tap(page_x, page_y);
    g.run(2);
    EXPECT_NE(g.square(1), nullptr);
    // Turning the pages has not cancelled the fade: the question chosen before still opens.
    g.settle(screens::pregunta);
    g.back();
    g.settle(screens::menu);
    g.choose(1);
    g.settle(screens::niveles);
    EXPECT_NE(g.square(1), nullptr);
    EXPECT_EQ(g.square(23), nullptr);
}

TEST(QuestionGrid, BackAndTheHomeButtonLeadToTheMenu) {
    // A new game for each way out, so that the fade begun by the key cannot pass for one begun by
    // the button.
    for (bool key : {true, false}) {
        play_game g;
        open_grid(g, 2, 3, list_with_right({}));
        key ? g.back() : g.tap(55, 60);
        g.run(1);
        EXPECT_TRUE(fading_to(g, screens::menu)) << key;
    }
}

}  // namespace
}  // namespace pikuro::testing
