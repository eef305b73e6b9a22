/*
 * Drives the level-complete screen in the headless game and checks its texts, marks, jingle and
 * buttons. Each test sets the counts by hand through finish(), which only starts the fade, so the
 * test must then run frames itself: settle() where the fade has to be gone, run_until() where a
 * particular frame matters.
 */
#include "screens/play/pantalla_final.hpp"

#include <gtest/gtest.h>

#include <string>

#include "play/play_driver.hpp"
#include "shell/fade.hpp"

namespace pikuro::testing {
namespace {

// Straight to the level-complete screen with the counts the last result left.
void finish(play_game& g, int ganadas, int perdidas) {
    // The state is filled in after the menu is reached and before the fade starts. 44 and 45 are
    // what a finished level holds: the last question, and a frontier one past it.
    g.to_menu();
    g.state().nivel = 1;
    g.state().pantalla = 44;
    g.state().max_pantalla = 45;
    g.state().ganadas = ganadas;
    g.state().perdidas = perdidas;
    fade_to(g.world, screens::pantalla_final);
}

TEST(LevelComplete, ShowsTheCountsWithBothMarksInBothLanguages) {
    struct row {
        const char* lang;
        std::vector<std::string> texts;
    };
    const row rows[] = {
        {"es",
         {"¡Enhorabuena!", "¡Has completado\nel nivel!", "Juega de nuevo y\nmejora tu puntuación",
          "Aciertos: 44", "Fallos: 0"}},
        {"en",
         {"Congratulations!", "You have completed\nthe level!",
          "Play again and\nimprove your score", "Correct: 44", "Wrong: 0"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lang);
        play_game g;
        g.device.language_code = r.lang;
        finish(g, 44, 0);
        g.settle(screens::pantalla_final);
        const auto texts = g.texts();
        // In this order, each at its place.
        const double ys[] = {110, 280, 730, 430, 500};
        // Moves on only when the expected text turns up. Other texts are skipped, while a missing
        // or misplaced one leaves it short of five and fails the size check below.
        std::size_t at = 0;
        for (const auto& t : texts)
            if (at < r.texts.size() && t.text == r.texts[at]) {
                EXPECT_EQ(t.x, 300);
                EXPECT_EQ(t.y, ys[at]);
                EXPECT_EQ(t.v, at >= 3 ? valign::top : valign::middle);
                ++at;
            }
        EXPECT_EQ(at, r.texts.size());
        EXPECT_EQ(g.sprites("spr_correcto").size(), 1u);
        EXPECT_EQ(g.sprites("spr_incorrecto").size(), 1u);  // beside the 0 too
    }
}

TEST(LevelComplete, TheJinglePlaysOnThroughTheButtonsFadeButBackStopsIt) {
    for (bool by_back : {false, true}) {
        SCOPED_TRACE(by_back);
        play_game g;
        finish(g, 30, 14);
        // The jingle belongs to frame 5: silent after four frames, started by the next.
        ASSERT_TRUE(g.run_until(screens::pantalla_final, 4));
        EXPECT_EQ(g.audio.plays("snd_fin_nivel"), 0);
        g.run(1);
        EXPECT_EQ(g.audio.plays("snd_fin_nivel"), 1);
        g.settle(screens::pantalla_final);
        by_back ? g.back() : g.tap(next_x, next_y);
        g.run(1);
        EXPECT_EQ(g.audio.is_playing("snd_fin_nivel"), !by_back);
        g.settle(screens::menu);
    }
}

TEST(LevelComplete, ButtonsWaitForTheFadeIntoTheScreen) {
    play_game g;
    finish(g, 1, 43);
    ASSERT_TRUE(g.run_until(screens::pantalla_final, 6));
    // Both presses fall inside the fade. Had back been taken, the jingle would have stopped.
    g.tap(next_x, next_y);
    g.back();
    g.run(1);
    EXPECT_TRUE(g.audio.is_playing("snd_fin_nivel"));
    ASSERT_TRUE(g.run_until(screens::pantalla_final, 12));
    EXPECT_FALSE(g.world.exists<fade>());
    EXPECT_TRUE(g.world.exists<bnt_fin_nivel>());
}

}  // namespace
}  // namespace pikuro::testing
