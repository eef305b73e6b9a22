/*
 * Checks what an answer leaves behind and what the result screen shows of it: saved files, state,
 * counts, marks, sounds and the way on. A test opens a level from the menu, settles on the
 * question and answers it, then looks at the screen, the state or the files. g.answer() runs on
 * until the fade is gone; tap_answer() only taps, for tests that watch the screen's first frames.
 * Earlier progress must be written with save() before the level is chosen, as its files are read
 * when it opens.
 */
#include "screens/play/resultado.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "play/play_driver.hpp"
#include "shell/fade.hpp"

namespace pikuro::testing {
namespace {

// The file's inode: it changes whenever the file is written again (write replaces it).
ino_t inode(const play_game& g, const std::string& name) {
    // Writing the same number again would leave the content alike, so content cannot show that a
    // file was left alone; the inode can.
    struct stat st {};
    ::stat((g.save_folder() / name).c_str(), &st);
    return st.st_ino;
}

// Taps the right or a wrong tile on the settled question screen.
void tap_answer(play_game& g, bool right) {
    // Taps the first tile that fits and returns. The tap takes effect in the next frame, which the
    // caller has to run.
    const auto want = g.correct_picture();
    for (auto* t : g.tiles())
        if ((t->dato == want) == right) return g.tap(t->x, t->y);
}

TEST(ResultScreen, TheFirstAnswerOfAFreshLevelIsStoredAndShown) {
    struct row {
        const char* lang;
        bool right;
        const char *title, *rights, *wrongs;
    };
    const row rows[] = {{"en", true, "Correct!", "Correct: 1", "Wrong: 0"},
                        {"es", true, "¡Correcto!", "Aciertos: 1", "Fallos: 0"},
                        {"en", false, "Incorrect!", "Correct: 0", "Wrong: 1"},
                        {"es", false, "¡Incorrecto!", "Aciertos: 0", "Fallos: 1"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        play_game g;
        g.device.language_code = r.lang;
        g.to_menu();
        g.choose(1);
        g.settle(screens::pregunta);
        g.answer(r.right);
        // A wrong answer unlocks the next question too.
        EXPECT_EQ(g.state().max_pantalla, 2);
        // Compared as raw text, so the Base64 form on disk is checked along with the number, which
        // must agree with max_pantalla.
        EXPECT_EQ(g.files.read("zq_fcl.dat"), "Mg==");
        auto list = std::vector<int>(44, 0);
        list[0] = r.right ? 1 : 0;
        EXPECT_EQ(g.stored_list(1), list);
        EXPECT_EQ(g.state().lista, list);
        EXPECT_TRUE(g.shows_text(r.title));
        EXPECT_TRUE(g.shows_text(r.rights));
        EXPECT_TRUE(g.shows_text(r.wrongs));
        // The badge's tick on the big picture, which is the right one, after either answer;
        // beside the counts the tick of a right answer or the cross of a wrong one.
        auto tick = g.sprites("spr_correcto");
        const auto cross = g.sprites("spr_incorrecto");
        // Both ticks use the same sprite. Sorted by x, the badge's at 420 comes before the one
        // beside the counts at 500, whatever the drawing order. The size checks that follow must
        // end the test before a missing tick or cross is read.
        std::sort(tick.begin(), tick.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        ASSERT_EQ(tick.size(), r.right ? 2u : 1u);
        ASSERT_EQ(cross.size(), r.right ? 0u : 1u);
        EXPECT_EQ(std::pair(tick[0].x, tick[0].y), std::pair(420.0, 570.0));
        EXPECT_GT(tick[0].xscale, 1);
        if (r.right) {
            EXPECT_EQ(std::pair(tick[1].x, tick[1].y), std::pair(500.0, 710.0));
        } else {
            EXPECT_EQ(std::pair(cross[0].x, cross[0].y), std::pair(480.0, 800.0));
        }
    }
}

// The mark on the right picture is the strongest of the screen: a badge wider than the cross
// (90 pixels), white-ringed, and a glow around the whole tile, with nothing else moved.
TEST(ResultScreen, TheRightPicturesMarkOutweighsTheCross) {
    play_game g;
    g.to_menu();
    g.choose(1);
    g.settle(screens::pregunta);
    g.answer(false);
    std::vector<round_rect_cmd> plates;
    for (const auto& d : g.draws())
        if (const auto* r = std::get_if<round_rect_cmd>(&d)) plates.push_back(*r);
    const auto widest_badge =
        std::max_element(plates.begin(), plates.end(), [](const auto& a, const auto& b) {
            // Plates that start at or left of the centre count as width 0. This keeps the glow
            // around the tile out of the comparison and leaves the badge on the right as the
            // widest.
            return (a.x1 > 300 ? a.x2 - a.x1 : 0) < (b.x1 > 300 ? b.x2 - b.x1 : 0);
        });
    ASSERT_NE(widest_badge, plates.end());
    EXPECT_GE(widest_badge->x2 - widest_badge->x1, 120);  // the cross is 90 wide
    // The glow: green plates around the tile (390 square at (300, 450)), below the name.
    const auto glow = std::count_if(plates.begin(), plates.end(), [](const round_rect_cmd& r) {
        // The tile reaches from 105 to 495 across and from 255 to 645 down, so a glow plate must
        // stick out on all four sides, yet end above 660, short of the name's place at y 672.
        return r.x1 < 105 && r.x2 > 495 && r.y1 < 255 && r.y2 > 645 && r.y2 < 660 &&
               r.c == colour::hex(0x00EB48);
    });
    EXPECT_EQ(glow, 3);
    const auto tile = g.world.find<casilla_result>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(std::pair(tile->x, tile->y), std::pair(300.0, 450.0));
}

TEST(ResultScreen, AfterEitherAnswerTheBigPictureIsNamedInTheDevicesLanguage) {
    for (const bool right : {false, true})
        for (const std::string lang : {"en", "es"}) {
            SCOPED_TRACE(lang + (right ? " right" : " wrong"));
            play_game g;
            g.device.language_code = lang;
            g.to_menu();
            g.choose(2);
            g.settle(screens::pregunta);
            const auto picture = g.correct_picture();
            g.answer(right);
            // The sprite's name is spr_opc followed by the number of the thing, so spr_opc7 would
            // look up thing 7.
            const thing* t = find_thing(std::stoi(picture.substr(std::string("spr_opc").size())));
            ASSERT_NE(t, nullptr);
            const std::string name = lang == "es" ? t->name_es : t->name_en;
            const auto texts = g.texts();
            const auto at = std::find_if(texts.begin(), texts.end(),
                                         [&](const text_cmd& c) { return c.text == name; });
            ASSERT_NE(at, texts.end());
            EXPECT_EQ(std::pair(at->x, at->y), std::pair(300.0, 672.0));
            EXPECT_EQ(at->font, "fnt_letras");
            EXPECT_EQ(at->xscale, 0.8);
            EXPECT_EQ(at->colours, flat(white));
        }
}

TEST(ResultScreen, ReplayingBelowTheFrontierChangesOnlyThatEntry) {
    play_game g;
    // Frontier 5 means that questions 1 to 4 are answered, here with only 2 right. A level with
    // such progress opens on the squares instead of a question.
    g.save(1, 5, list_with_right({2}));
    g.to_menu();
    g.choose(1);
    g.settle(screens::niveles);
    // Taken after the level has loaded, so that only a write made by the answers can change it.
    const auto frontier_inode = inode(g, "zq_fcl.dat");
    struct step {
        int question;
        bool right;
        // Totals over questions 1 to 4: with 2 now wrong they are 0 and 4, with 3 right 1 and 3,
        // and answering 3 again must not count it twice.
        int ganadas, perdidas;
    };
    // 2 right -> wrong, then 3 wrong -> right, then 3 right again.
    const step steps[] = {{2, false, 0, 4}, {3, true, 1, 3}, {3, true, 1, 3}};
    auto expected = list_with_right({2});
    for (const auto& s : steps) {
        SCOPED_TRACE(s.question);
        g.tap_square(s.question);
        g.settle(screens::pregunta);
        g.answer(s.right);
        // The list counts from 0, so question 2 is entry 1.
        expected[static_cast<std::size_t>(s.question - 1)] = s.right ? 1 : 0;
        EXPECT_EQ(g.stored_list(1), expected);
        EXPECT_EQ(g.state().ganadas, s.ganadas);
        EXPECT_EQ(g.state().perdidas, s.perdidas);
        EXPECT_EQ(g.state().max_pantalla, 5);
        EXPECT_EQ(inode(g, "zq_fcl.dat"), frontier_inode);  // not rewritten
        g.back();
        g.settle(screens::menu);
        g.choose(1);
        g.settle(screens::niveles);
    }
}

TEST(ResultScreen, NextLeadsOnAndAfterQuestionFortyFourToTheEnd) {
    play_game g;
    g.save(1, 43, list_with_right({1, 2, 3}));
    g.to_menu();
    g.choose(1);
    g.settle(screens::niveles);
    // A page holds 22 squares, so question 43 is on the second page, in place 20 counted from 0.
    g.tap(page_x, page_y);
    g.run(2);
    g.tap_square(43);
    g.settle(screens::pregunta);
    g.answer(true);
    // Answering at the frontier moves it on by one; after question 44 it stands at 45, one past
    // the last.
    EXPECT_EQ(g.stored_frontier(1), 44);
    g.next();
    g.settle(screens::pregunta);
    EXPECT_EQ(g.state().pantalla, 44);
    g.answer(false);
    EXPECT_EQ(g.stored_frontier(1), 45);
    // Right are 1, 2, 3 and 43; the other 40, with question 44 among them, count as wrong.
    EXPECT_EQ(g.state().ganadas, 4);
    EXPECT_EQ(g.state().perdidas, 40);
    g.next();
    g.settle(screens::pantalla_final);
    // The number stays at 44, as there is no question 45 to move to; only the frontier goes past
    // the end.
    EXPECT_EQ(g.state().pantalla, 44);
    EXPECT_EQ(g.state().max_pantalla, 45);
}

TEST(ResultScreen, JinglesAndTheQuestionsSoundAgainAfterAWrongAnswer) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        play_game g;
        g.to_menu();
        g.choose(1);
        g.settle(screens::pregunta);  // frame 11: the sound has not started yet
        const auto sound = g.state().sonido;
        tap_answer(g, right);
        // The jingle starts in frame 5, so a sum of 0 after frame 4 shows that neither one came
        // early.
        ASSERT_TRUE(g.run_until(screens::resultado, 4));
        EXPECT_EQ(g.audio.plays("snd_acierta") + g.audio.plays("snd_pierde"), 0);
        g.run(1);
        EXPECT_EQ(g.audio.plays("snd_acierta"), right ? 1 : 0);
        EXPECT_EQ(g.audio.plays("snd_pierde"), right ? 0 : 1);
        // The question's sound has its turn in frame 30, and only after a wrong answer.
        ASSERT_TRUE(g.run_until(screens::resultado, 29));
        EXPECT_EQ(g.audio.plays(sound), 0);
        g.run(1);
        EXPECT_EQ(g.audio.plays(sound), right ? 0 : 1);
    }
}

TEST(ResultScreen, LeavingStopsTheQuestionsSound) {
    for (bool by_next : {true, false}) {
        SCOPED_TRACE(by_next);
        play_game g;
        g.to_menu();
        g.choose(1);
        g.settle(screens::pregunta);
        // The answer has to be wrong: after a right one the sound is not played again and there
        // would be nothing to stop.
        tap_answer(g, false);
        ASSERT_TRUE(g.run_until(screens::resultado, 31));
        // A copy, so that the checks still mean question 1's sound after Next has moved the state
        // on.
        const auto sound = g.state().sonido;
        ASSERT_TRUE(g.audio.is_playing(sound));
        if (by_next) {
            g.next();
            EXPECT_FALSE(g.audio.is_playing(sound));  // at the press
            g.settle(screens::pregunta);
            EXPECT_EQ(g.state().pantalla, 2);
        } else {
            g.back();
            // Back differs from Next here: the sound goes on through the fade and ends only when
            // the screen changes.
            g.run(1);
            EXPECT_TRUE(g.audio.is_playing(sound));
            g.settle(screens::menu);  // stopped at the switch
            EXPECT_EQ(g.audio.plays(sound), 1);
            EXPECT_FALSE(g.audio.is_playing(sound));
            EXPECT_EQ(g.state().pantalla, 1);
        }
    }
}

TEST(ResultScreen, ButtonsWaitForTheFadeIntoTheScreen) {
    play_game g;
    g.to_menu();
    g.choose(1);
    g.settle(screens::pregunta);
    tap_answer(g, true);
    ASSERT_TRUE(g.run_until(screens::resultado, 5));
    // next() runs a frame itself, so the two presses fall in frames 6 and 7, both inside the fade.
    // Had Next been taken, pantalla would be 2.
    g.next();
    g.back();
    g.run(1);
    EXPECT_EQ(g.state().pantalla, 1);
    ASSERT_TRUE(g.run_until(screens::resultado, 12));
    // A press held over until the fade ended would show here as a new fade out of the screen.
    EXPECT_FALSE(g.world.exists<fade>());
}

TEST(ResultScreen, TheTileShowsTheCorrectPictureInTheQuestionsFrame) {
    play_game g;
    g.to_menu();
    g.choose(1);
    g.settle(screens::pregunta);
    const auto right = g.correct_picture();
    const auto style = g.state().num_casilla;
    // Answered wrongly on purpose: a tile showing the tapped picture instead of the correct one
    // would then fail.
    g.answer(false);
    auto* tile = g.world.find<casilla_result>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->img, right);
    EXPECT_EQ(tile->sprite, "spr_casilla" + std::to_string(style));
    EXPECT_EQ(tile->xscale, 1.5);
    EXPECT_EQ(tile->yscale, 1.5);
    const auto drawn = g.sprites(right);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].xscale, 1.5);
    EXPECT_EQ(std::pair(drawn[0].x, drawn[0].y), std::pair(300.0, 450.0));
}

TEST(ResultScreen, AFrontierFileDeletedInPlayIsNotRecreated) {
    play_game g;
    g.to_menu();
    g.choose(1);
    g.settle(screens::pregunta);
    // The file goes after the level has loaded, so the answer meets a missing frontier file, while
    // the list file is still there and is written as usual.
    g.files.remove("zq_fcl.dat");
    g.answer(true);
    EXPECT_EQ(g.state().max_pantalla, 2);  // in memory only
    EXPECT_FALSE(g.files.exists("zq_fcl.dat"));
    EXPECT_EQ(g.stored_list(1), list_with_right({1}));
    g.back();
    g.settle(screens::menu);
    g.choose(1);  // the next load starts the frontier over and keeps the list
    g.settle(screens::pregunta);
    // With no frontier stored the level begins again at its first question, even though the list
    // still records that question as right.
    EXPECT_EQ(g.files.read("zq_fcl.dat"), "MQ==");
    EXPECT_EQ(g.state().lista, list_with_right({1}));
}

}  // namespace
}  // namespace pikuro::testing
