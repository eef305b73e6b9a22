/*
 * Checks the question screen: tile frames and arrangements, the judging of a tapped picture,
 * sounds, prompt and ways out. Tests about timing or leaving go in through the menu and its fade
 * and count frames from the screen's start; those that need many entries or a chosen question jump
 * there with enter_question(). shown() turns the tiles into a list by position, which
 * arrangement() compares with the four orders built from the screen's own answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "play/play_driver.hpp"
#include "screens/play/pantalla_final.hpp"
#include "shell/fade.hpp"

namespace pikuro::testing {
namespace {

// The pictures at top left, top right, bottom left, bottom right.
std::array<std::string, 4> shown(play_game& g) {
    // Right adds 1 and bottom adds 2, so the tile at bottom right lands in slot 3 whatever order
    // tiles() returns.
    std::array<std::string, 4> out;
    for (auto* t : g.tiles()) {
        const std::size_t i = (t->x > 300 ? 1 : 0) + (t->y > 500 ? 2 : 0);
        out[i] = t->dato;
    }
    return out;
}

// Which of the four arrangements a question shows; 0 for none of them.
int arrangement(play_game& g) {
    // Works only while the question screen is up, since its main_pregunta supplies the answers.
    // With r2, r3, r1, r4 on show the second row matches and the result is 2.
    const auto* c = g.world.find<main_pregunta>();
    const auto &r1 = c->resp1, &r2 = c->resp2, &r3 = c->resp3, &r4 = c->resp4;
    const std::array<std::array<std::string, 4>, 4> expected{
        {{r1, r2, r3, r4}, {r2, r3, r1, r4}, {r4, r1, r2, r3}, {r3, r4, r2, r1}}};
    const auto now = shown(g);
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (now == expected[i]) return static_cast<int>(i) + 1;
    return 0;
}

// Enters the question screen straight away, without the fade, and runs its first frame.
void enter_question(play_game& g, int nivel, int pantalla) {
    // An earlier tap may have left a fade running, which would hold back the buttons and still has
    // its own screen switch to make.
    if (auto* f = g.world.find<fade>()) f->remove();
    g.state().nivel = nivel;
    g.state().pantalla = pantalla;
    g.world.goto_screen(screens::pregunta);
    g.run(1);
}

TEST(QuestionScreen, FrameStylesRunOnAcrossLevelsFromStyleTwo) {
    play_game g;
    g.to_menu();
    const int levels[] = {1, 2, 3, 1, 2};
    const int styles[] = {2, 3, 4, 1, 2};
    // The style moves on by one at each entry, whichever level is opened, and wraps from 4 to 1.
    // Going back without answering keeps a level at its first question, so choose() leads straight
    // to the question screen each time.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        g.choose(levels[i]);
        g.settle(screens::pregunta);
        ASSERT_EQ(g.tiles().size(), 4u);
        for (auto* t : g.tiles()) {
            EXPECT_EQ(t->sprite, "spr_casilla" + std::to_string(styles[i]));
            EXPECT_EQ(t->xscale, 1.05);
            EXPECT_EQ(t->yscale, 1.05);
        }
        EXPECT_EQ(g.state().num_casilla, styles[i]);
        g.back();
        g.settle(screens::menu);
    }
}

TEST(QuestionScreen, ArrangementsComeUpOneTwoTwoOne) {
    play_game g(2024);
    g.to_menu();
    std::map<int, int> seen;
    const int entries = 3000;
    for (int i = 0; i < entries; ++i) {
        // 3 and 44 share no factor, so the entries run through all 132 pairs of level and
        // question.
        enter_question(g, 1 + i % 3, 1 + i % 44);
        ++seen[arrangement(g)];
    }
    EXPECT_EQ(seen[0], 0);  // always one of the four
    // Expected 500 : 1000 : 1000 : 500; each within about five standard deviations.
    EXPECT_NEAR(seen[1], 500, 100);
    // For a share of one third the deviation is sqrt(3000 * 1/3 * 2/3), about 26, and 130 is five
    // of them; for one sixth it is about 20, hence the 100.
    EXPECT_NEAR(seen[2], 1000, 130);
    EXPECT_NEAR(seen[3], 1000, 130);
    EXPECT_NEAR(seen[4], 500, 100);
}

TEST(QuestionScreen, TheAnswerIsJudgedByThePictureNotThePlace) {
    play_game g(5);
    g.to_menu();
    std::map<int, int> arrangements;
    for (int i = 0; i < 60; ++i) {
        enter_question(g, 1 + i % 3, 1 + (i * 7) % 44);
        ++arrangements[arrangement(g)];
        const auto right = g.correct_picture();
        // The tapped tile changes each round, so right and wrong pictures are tried in varying
        // places. Reading t->dato after the frame works because the tap only starts a fade and the
        // tiles are still there.
        auto* t = g.tiles()[static_cast<std::size_t>(i % 4)];
        g.tap(t->x, t->y);
        g.run(1);
        EXPECT_EQ(g.state().acerto, t->dato == right ? 1 : 0) << i;
    }
    EXPECT_EQ(arrangements.size(), 4u);  // every arrangement was tried
}

TEST(QuestionScreen, TheLastQuestionAsksForTheLevelsJingleWithItsOwnSounds) {
    // The jingle plays at the level's end, after this question and its result: asked for
    // when the last question opens, after what plays before it.
    for (int pantalla : {1, 43, 44}) {
        // Question 43 is the near miss: one before the last, it must not ask for the jingle yet.
        SCOPED_TRACE(pantalla);
        play_game g;
        g.to_menu();
        enter_question(g, 2, pantalla);
        const auto& asked = g.audio.prepared();
        ASSERT_FALSE(asked.empty());
        const bool jingle = std::find(asked.begin(), asked.end(), snd_fin_nivel) != asked.end();
        EXPECT_EQ(jingle, pantalla == questions_per_level);
        if (jingle) {
            EXPECT_EQ(asked.back(), snd_fin_nivel);
        }
    }
}

TEST(QuestionScreen, TheSoundPlaysByItselfInFrameThirty) {
    play_game g;
    g.to_menu();
    g.choose(1);
    // Frame 29 is the last silent one. The button's picture must change in the same frame as the
    // sound starts.
    ASSERT_TRUE(g.run_until(screens::pregunta, 29));
    const auto sound = g.state().sonido;
    ASSERT_FALSE(sound.empty());
    EXPECT_EQ(g.audio.plays(sound), 0);
    EXPECT_EQ(g.sprites("spr_play").size(), 1u);
    g.run(1);
    EXPECT_EQ(g.audio.plays(sound), 1);
    EXPECT_EQ(g.sprites("spr_pause").size(), 1u);
    EXPECT_EQ(g.sprites("spr_play").size(), 0u);
}

TEST(QuestionScreen, ThePlayButtonStartsAndStopsTheSound) {
    struct row {
        const char* what;
        std::vector<int> tap_frames;
        // Counts all starts up to frame 45, those before frame 30 included. Taps at 15 and 20
        // start and stop the sound and frame 30 starts it again, which makes 2.
        int plays_after_frame_30;
        bool playing_at_the_end;
    };
    const row rows[] = {
        {"started early: frame 30 leaves it", {15}, 1, true},
        {"started and stopped early: frame 30 starts it", {15, 20}, 2, true},
        {"stopped after frame 30", {35}, 1, false},
        {"stopped and started again", {35, 40}, 2, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        play_game g;
        g.to_menu();
        g.choose(1);
        ASSERT_TRUE(g.run_until(screens::pregunta, 1));
        for (int f : r.tap_frames) {
            // Stopping one frame short makes the tap take effect in frame f itself.
            ASSERT_TRUE(g.run_until(screens::pregunta, f - 1));
            g.tap(play_x, play_y);
            g.run(1);
        }
        ASSERT_TRUE(g.run_until(screens::pregunta, 45));
        const auto& sound = g.state().sonido;
        EXPECT_EQ(g.audio.plays(sound), r.plays_after_frame_30);
        EXPECT_EQ(g.audio.is_playing(sound), r.playing_at_the_end);
    }
}

TEST(QuestionScreen, TheFirstAnswerStandsAndTheSoundGoesOnIntoTheFade) {
    play_game g;
    g.to_menu();
    g.choose(1);
    ASSERT_TRUE(g.run_until(screens::pregunta, 31));
    const auto sound = g.state().sonido;
    const auto right = g.correct_picture();
    casilla *good = nullptr, *bad = nullptr;
    // One tile of the four is right, so both pointers get set; bad ends as the last wrong tile.
    for (auto* t : g.tiles()) (t->dato == right ? good : bad) = t;
    g.tap(good->x, good->y);
    g.run(1);
    g.tap(bad->x, bad->y);  // during the fade
    g.back();               // likewise ignored
    g.run(1);
    EXPECT_EQ(g.state().acerto, 1);
    EXPECT_TRUE(g.audio.is_playing(sound));
    g.tap(play_x, play_y);  // the play button still works
    g.run(1);
    EXPECT_FALSE(g.audio.is_playing(sound));
    g.settle(screens::resultado);
    EXPECT_TRUE(g.shows_text("Correct!"));
}

TEST(QuestionScreen, BackLeavesWithoutStoppingTheSoundAndAReturnPlaysItAfresh) {
    play_game g;
    g.to_menu();
    g.choose(1);
    ASSERT_TRUE(g.run_until(screens::pregunta, 31));
    const auto sound = g.state().sonido;
    g.back();
    // Nine frames keep the run inside the fade, before the menu takes over.
    g.run(9);
    EXPECT_TRUE(g.audio.is_playing(sound));
    EXPECT_FALSE(g.audio.is_paused(sound));
    g.settle(screens::menu);
    EXPECT_TRUE(g.audio.is_paused(sound));  // the menu paused it
    g.choose(1);
    ASSERT_TRUE(g.run_until(screens::pregunta, 30));
    // A count of 2 tells a fresh start from the paused sound being resumed.
    EXPECT_EQ(g.audio.plays(sound), 2);
}

TEST(QuestionScreen, ShowsThePromptAtTheTopAndABackButton) {
    for (const char* lang : {"es", "en"}) {
        play_game g;
        g.device.language_code = lang;
        g.to_menu();
        g.choose(1);
        g.settle(screens::pregunta);
        const auto* q = find_question(1, 1);
        const std::string want = std::string(lang) == "es" ? q->prompt_es : q->prompt_en;
        bool found = false;
        for (const auto& t : g.texts())
            if (t.text == want) {
                found = true;
                EXPECT_EQ(t.x, 300);
                EXPECT_EQ(t.y, 110);
                EXPECT_EQ(t.v, valign::top);
                EXPECT_EQ(t.colours, flat(white));
            }
        EXPECT_TRUE(found) << lang;
        // Leaves by the back button drawn on the screen, where the other tests call g.back().
        g.tap(55, 60);
        g.settle(screens::menu);
    }
}

}  // namespace
}  // namespace pikuro::testing
