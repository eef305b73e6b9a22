/*
 * Checks the rules the question banks must keep: 44 questions in each of three levels, each with
 * four pictures, one right answer and its sound. The level_bank tests run once per entry of
 * `levels`, and the WholeGame tests look across levels. Table entries come from find_question,
 * while look_up goes through the level's loader and key functions, so one test can compare the
 * table with what the screens receive.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "content/banks.hpp"
#include "content/content_cases.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

class level_bank : public ::testing::TestWithParam<level_case> {
protected:
    // A missing question is recorded as a failure and an empty entry is returned, so callers can
    // go on without a null check. The entry is static because a reference to it leaves the
    // function. EXPECT is needed here, as ASSERT returns without a value and does not compile in a
    // function that returns one.
    const question_entry& at(int n) const {
        const question_entry* q = find_question(GetParam().nivel, n);
        EXPECT_NE(q, nullptr) << "question " << n;
        static const question_entry none{};
        return q ? *q : none;
    }
};

INSTANTIATE_TEST_SUITE_P(Levels, level_bank, ::testing::ValuesIn(levels),
                         [](const auto& info) { return level_name(info.param); });

// What the loader and the key give for question n, as the question and result screens see it.
struct looked_up {
    question_fields fields;
    std::string loader_sound, resp, key_sound;
};

// Loader and key both find the question through `pantalla` and both report the sound in `sonido`,
// so that field has to be read between the two calls.
looked_up look_up(test_game& g, const level_case& lv, int n) {
    looked_up out;
    g.state().pantalla = n;
    g.state().sonido = "";
    lv.loader(g.state(), g.world.spanish(), out.fields);
    out.loader_sound = g.state().sonido;
    // Overwritten on purpose: if the loader's sound were left in place, a key that never set one
    // would still seem to agree with it.
    g.state().sonido = "snd_something_else";
    lv.key(g.state(), out.resp);
    out.key_sound = g.state().sonido;
    return out;
}

TEST_P(level_bank, EveryQuestionShowsFourDifferentPicturesWithTheRightOneAmongThem) {
    test_game g;
    for (int n = 1; n <= 44; ++n) {
        SCOPED_TRACE("question " + std::to_string(n));
        const looked_up q = look_up(g, GetParam(), n);
        const std::set<std::string> shown{q.fields.resp1, q.fields.resp2, q.fields.resp3,
                                          q.fields.resp4};
        // A set drops duplicates, so fewer than four means a picture was offered twice.
        EXPECT_EQ(shown.size(), 4u);
        EXPECT_TRUE(shown.count(q.resp)) << q.resp;
        for (const auto& s : shown) EXPECT_EQ(s.rfind("spr_opc", 0), 0u) << s;
        EXPECT_EQ(q.fields.resp1, picture_sprite(at(n).pictures[0]));
        EXPECT_EQ(q.fields.resp4, picture_sprite(at(n).pictures[3]));
        EXPECT_EQ(q.resp, picture_sprite(at(n).correct));
        EXPECT_FALSE(q.fields.pregunta.empty());
        EXPECT_EQ(q.loader_sound.rfind("snd_", 0), 0u) << q.loader_sound;
        EXPECT_EQ(q.key_sound, q.loader_sound);
        // Together with the line above, this ties loader, key and table to one sound.
        EXPECT_EQ(q.loader_sound, at(n).sound);
    }
}

TEST_P(level_bank, SoundIsTheSoundOfTheRightPicture) {
    for (int n = 1; n <= 44; ++n) {
        const thing* t = find_thing(at(n).correct);
        ASSERT_NE(t, nullptr) << "question " << n;
        EXPECT_EQ(at(n).sound, t->sound) << "question " << n;
    }
}

// Question n shares its pictures with n + 11, n + 22 and n + 33: questions 1, 12, 23 and 34 form
// one group. Four different right answers over four rounds mean that no answer from an earlier
// round can be reused.
TEST_P(level_bank, GroupsComeBackEveryElevenQuestionsWithAnotherRightPicture) {
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE("group of question " + std::to_string(n));
        std::set<int> correct;
        for (int round = 0; round < 4; ++round) {
            const question_entry& q = at(n + 11 * round);
            EXPECT_EQ(q.pictures, at(n).pictures) << "question " << n + 11 * round;
            correct.insert(q.correct);
        }
        EXPECT_EQ(correct.size(), 4u);
    }
}

TEST_P(level_bank, EachListedPositionIsRightInElevenQuestions) {
    std::array<int, 4> right_at{};
    for (int n = 1; n <= 44; ++n) {
        const auto& p = at(n).pictures;
        // The comparison adds 1 when the right picture is at position i. 44 questions spread
        // evenly over four positions give 11 each.
        for (int i = 0; i < 4; ++i) right_at[i] += p[i] == at(n).correct;
    }
    EXPECT_EQ(right_at, (std::array<int, 4>{11, 11, 11, 11}));
}

TEST_P(level_bank, RightPositionIsNotTheSameInEveryGroup) {
    // Questions 1 to 11 are the first round: a child who always taps one place must not win it.
    std::set<int> first_round;
    for (int n = 1; n <= 11; ++n) {
        const auto& p = at(n).pictures;
        for (int i = 0; i < 4; ++i)
            if (p[i] == at(n).correct) first_round.insert(i);
    }
    // Every position is right at least once in the first round, so always tapping one place wins
    // at most 8 of the 11 questions.
    EXPECT_EQ(first_round.size(), 4u);
}

// Numbers just past either end give null; they are not clamped or wrapped to a valid question.
TEST_P(level_bank, NoQuestionOutsideOneToFortyFour) {
    EXPECT_EQ(find_question(GetParam().nivel, 0), nullptr);
    EXPECT_EQ(find_question(GetParam().nivel, 45), nullptr);
    EXPECT_EQ(find_question(GetParam().nivel, -1), nullptr);
}

TEST(WholeGame, NoPictureRightTwiceAndNoSoundUsedTwice) {
    std::set<int> correct, shown;
    std::set<std::string> sounds;
    for (const auto& lv : levels)
        for (int n = 1; n <= 44; ++n) {
            const question_entry* q = find_question(lv.nivel, n);
            ASSERT_NE(q, nullptr);
            // insert returns false in `second` when the value is already in the set, which
            // pinpoints the question that repeats it.
            EXPECT_TRUE(correct.insert(q->correct).second)
                << "picture " << q->correct << " right again in " << lv.name << " " << n;
            EXPECT_TRUE(sounds.insert(q->sound).second)
                << q->sound << " used again in " << lv.name << " " << n;
            shown.insert(q->pictures.begin(), q->pictures.end());
        }
    // 3 levels of 44 questions. They are also 33 groups of four pictures, again 132, so the two
    // sets can only be equal if no picture belongs to two groups.
    EXPECT_EQ(correct.size(), 132u);
    // Every picture shown is right somewhere, so each one is the answer exactly once.
    EXPECT_EQ(shown, correct);
}

TEST(WholeGame, NoLevelOutsideOneToThree) {
    EXPECT_EQ(find_question(0, 1), nullptr);
    EXPECT_EQ(find_question(4, 1), nullptr);
}

}  // namespace
}  // namespace pikuro::testing
