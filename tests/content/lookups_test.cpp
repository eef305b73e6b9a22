/*
 * Checks the question loaders and answer keys of the three levels, called directly and through
 * load_question and load_answer, which choose by the level in the game state. The question number
 * comes from pantalla in that state, the texts go into fields the caller owns, and the sound goes
 * back into the state as sonido. A test therefore sets the state first, calls, and then compares
 * both places.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/banks.hpp"
#include "content/content_cases.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

class level_lookups : public ::testing::TestWithParam<level_case> {};

INSTANTIATE_TEST_SUITE_P(Levels, level_lookups, ::testing::ValuesIn(levels),
                         [](const auto& info) { return level_name(info.param); });

TEST_P(level_lookups, PromptFollowsTheDeviceLanguageAtEachCall) {
    struct language_case {
        const char* code;
        bool spanish;
    };
    // Spanish comes first and last, so the final row shows that a switch to English is not
    // remembered. Catalan and French expect the English prompt.
    const language_case codes[] = {{"es", true},  {"en", false}, {"fr", false},
                                   {"ca", false}, {"", false},   {"es", true}};
    test_game g;
    g.state().pantalla = 5;
    const question_entry* q = find_question(GetParam().nivel, 5);
    ASSERT_NE(q, nullptr);
    // With equal prompts the loop below could not tell the languages apart.
    ASSERT_NE(q->prompt_es, q->prompt_en);
    for (const auto& c : codes) {
        g.device.language_code = c.code;
        // Fresh fields in each pass keep an earlier prompt from passing for a new one.
        question_fields f;
        GetParam().loader(g.state(), g.world.spanish(), f);
        EXPECT_EQ(f.pregunta, c.spanish ? q->prompt_es : q->prompt_en) << '"' << c.code << '"';
    }
}

TEST_P(level_lookups, QuestionsOutsideOneToFortyFourChangeNothing) {
    test_game g;
    g.device.language_code = "es";
    // The direct calls take their bank from the test row; load_question and load_answer need the
    // level here.
    g.state().nivel = GetParam().nivel;
    for (int n : {0, 45}) {
        g.state().pantalla = n;
        g.state().sonido = "snd_before";
        // Every output starts with a marker, so clearing a field shows up as well as filling it.
        question_fields f{"antes", "a", "b", "c", "d"};
        std::string resp = "spr_before";
        GetParam().loader(g.state(), g.world.spanish(), f);
        GetParam().key(g.state(), resp);
        load_question(g.state(), g.world.spanish(), f);
        load_answer(g.state(), resp);
        EXPECT_EQ(f.pregunta, "antes") << n;
        EXPECT_EQ(f.resp1 + f.resp2 + f.resp3 + f.resp4, "abcd") << n;
        EXPECT_EQ(resp, "spr_before") << n;
        EXPECT_EQ(g.state().sonido, "snd_before") << n;
    }
}

TEST_P(level_lookups, LevelChoosesTheBankAndKey) {
    test_game g;
    g.state().nivel = GetParam().nivel;
    // The first question, one from the middle and the last.
    for (int n : {1, 23, 44}) {
        g.state().pantalla = n;
        question_fields direct, chosen;
        std::string direct_resp, chosen_resp;
        GetParam().loader(g.state(), g.world.spanish(), direct);
        const std::string direct_sound = g.state().sonido;
        GetParam().key(g.state(), direct_resp);
        // The sound is cleared before each of the two chosen calls, so load_question and
        // load_answer must each set it themselves.
        g.state().sonido.clear();
        load_question(g.state(), g.world.spanish(), chosen);
        EXPECT_EQ(g.state().sonido, direct_sound);
        g.state().sonido.clear();
        load_answer(g.state(), chosen_resp);
        EXPECT_EQ(g.state().sonido, direct_sound);
        EXPECT_EQ(chosen.pregunta, direct.pregunta);
        EXPECT_EQ(chosen.resp1 + chosen.resp2 + chosen.resp3 + chosen.resp4,
                  direct.resp1 + direct.resp2 + direct.resp3 + direct.resp4);
        EXPECT_EQ(chosen_resp, direct_resp);
    }
}

TEST(LevelChoice, OtherLevelsCallNeither) {
    test_game g;
    // Question 1 is valid, which leaves the level as the reason that nothing is written.
    g.state().pantalla = 1;
    for (int nivel : {0, 4, -1}) {
        g.state().nivel = nivel;
        g.state().sonido = "snd_before";
        question_fields f{"antes", "a", "b", "c", "d"};
        std::string resp = "spr_before";
        load_question(g.state(), g.world.spanish(), f);
        load_answer(g.state(), resp);
        EXPECT_EQ(f.pregunta, "antes") << nivel;
        EXPECT_EQ(f.resp1, "a") << nivel;
        EXPECT_EQ(resp, "spr_before") << nivel;
        EXPECT_EQ(g.state().sonido, "snd_before") << nivel;
    }
}

}  // namespace
}  // namespace pikuro::testing
