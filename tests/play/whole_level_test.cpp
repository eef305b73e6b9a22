/*
 * Plays level 2 through the driver and checks that the game state, the stored files and the level
 * grid agree. Each question takes the same steps: settle on its screen, answer, then next(). The
 * first test plays all 44 questions and then starts a second game on the same save folder, while
 * the other plays three questions beside two levels that already have progress.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/play_driver.hpp"

namespace pikuro::testing {
namespace {

// Which questions the player gets right: every third one wrong.
bool answered_right(int question) { return question % 3 != 0; }

TEST(WholeLevel, FromTheSplashThroughFortyFourQuestionsAndBackToTheGrid) {
    // Declared outside the inner block so that the folder outlives the first game and the second
    // can open it.
    temp_folder save;
    std::vector<int> expected(44, 0);
    // Question q is kept at index q - 1. The multiples of 3 from 3 to 42 are wrong, which makes 14
    // zeros and 30 ones.
    for (int q = 1; q <= 44; ++q) expected[static_cast<std::size_t>(q - 1)] = answered_right(q);
    {
        play_game g(3, save.path);
        g.device.language_code = "es";
        g.to_menu();
        g.choose(2);
        for (int q = 1; q <= 44; ++q) {
            SCOPED_TRACE(q);
            g.settle(screens::pregunta);
            ASSERT_EQ(g.state().pantalla, q);
            g.answer(answered_right(q));
            // Checked before next(): the answer alone must store the new frontier.
            EXPECT_EQ(g.stored_frontier(2), q + 1);
            EXPECT_EQ(g.state().ganadas + g.state().perdidas, q);
            g.next();
        }
        g.settle(screens::pantalla_final);
        EXPECT_TRUE(g.shows_text("Aciertos: 30"));
        EXPECT_TRUE(g.shows_text("Fallos: 14"));
        g.tap(next_x, next_y);
        g.settle(screens::menu);
        g.choose(2);
        g.settle(screens::niveles);
        for (int page : {1, 2}) {
            if (page == 2) {
                g.tap(page_x, page_y);
                g.run(2);
            }
            // Page 1 gives squares 1 to 22, page 2 gives 23 to 44.
            for (int n = 22 * (page - 1) + 1; n <= 22 * page; ++n) {
                ASSERT_NE(g.square(n), nullptr);
                EXPECT_EQ(g.square(n)->activado, 1);
                EXPECT_EQ(g.square(n)->acierto, expected[static_cast<std::size_t>(n - 1)]) << n;
            }
        }
        EXPECT_EQ(g.stored_list(2), expected);
        // The other levels were never touched.
        for (const char* other : {"zq_fcl.dat", "zq_fcl_rcrd.dat", "zq_hrd.dat", "zq_hrd_rcrd.dat"})
            EXPECT_FALSE(g.files.exists(other)) << other;
    }
    // A second run on the same save folder finds the same progress.
    play_game again(4, save.path);
    again.to_menu();
    again.choose(2);
    again.settle(screens::niveles);
    EXPECT_EQ(again.state().max_pantalla, 45);
    EXPECT_EQ(again.state().lista, expected);
    EXPECT_EQ(again.state().ganadas, 30);
    EXPECT_EQ(again.state().perdidas, 14);
}

TEST(WholeLevel, PlayingOneLevelLeavesTheOthersFilesAlone) {
    play_game g;
    g.save(1, 7, list_with_right({1, 2, 6}));
    g.save(3, 40, list_with_right({39}));
    // Takes both files of a level as raw text. They are dereferenced unchecked, so the level must
    // have been saved first.
    const auto before = [&](int nivel) {
        const auto f = files_of_level(nivel);
        return std::pair(*g.files.read(f.nom_fich), *g.files.read(f.nom_fich_punt));
    };
    const auto easy = before(1), hard = before(3);
    g.to_menu();
    g.choose(2);
    for (int q = 1; q <= 3; ++q) {
        g.settle(screens::pregunta);
        g.answer(q != 2);
        g.next();
    }
    g.settle(screens::pregunta);
    EXPECT_EQ(before(1), easy);
    EXPECT_EQ(before(3), hard);
    EXPECT_EQ(g.stored_frontier(2), 4);
    EXPECT_EQ(g.stored_list(2), list_with_right({1, 3}));
}

}  // namespace
}  // namespace pikuro::testing
