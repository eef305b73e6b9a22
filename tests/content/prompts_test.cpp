/*
 * Holds the prompts of the banks to one form and then tests that check itself. well_formed judges
 * one prompt in one language and returns the reason for a refusal as the assertion's message. The
 * level tests pass it both languages of all 44 questions and count the distinct prompts. The last
 * test feeds it bad prompts, so that a rule that stopped working would not go unnoticed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/banks.hpp"
#include "content/content_cases.hpp"

namespace pikuro::testing {
namespace {

// A reverse search starting at 0 can match only at the very front, so the rest of the string is
// not searched.
bool starts_with(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }
bool ends_with(const std::string& s, const std::string& p) {
    // The size test must come first: for a shorter string the unsigned subtraction would wrap and
    // compare would throw.
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// Either a question or the opening of a sentence that the chosen picture completes.
::testing::AssertionResult well_formed(const std::string& prompt, bool spanish) {
    const int length = char_count(prompt);
    // Both limits are allowed lengths. "¿Qué es?" has 8 characters and is refused here, although
    // its marks are right.
    if (length < 13 || length > 22)
        return ::testing::AssertionFailure()
               << '"' << prompt << "\" has " << length << " characters";
    if (prompt.find('\n') != std::string::npos)
        return ::testing::AssertionFailure() << '"' << prompt << "\" breaks its line";
    // Three dots and the single ellipsis character both mark an opening. This comes before the
    // question mark test, which an opening would fail. The language plays no part in this branch.
    if (ends_with(prompt, "...") || ends_with(prompt, "…")) {
        if (starts_with(prompt, "¿"))
            return ::testing::AssertionFailure() << '"' << prompt << "\" opens a question";
        return ::testing::AssertionSuccess();
    }
    if (!ends_with(prompt, "?"))
        return ::testing::AssertionFailure()
               << '"' << prompt << "\" is neither a question nor an opening";
    // One comparison covers both mistakes: Spanish without the mark and English with it.
    if (spanish != starts_with(prompt, "¿"))
        return ::testing::AssertionFailure()
               << '"' << prompt << (spanish ? "\" lacks its ¿" : "\" has a Spanish ¿");
    return ::testing::AssertionSuccess();
}

class level_prompts : public ::testing::TestWithParam<level_case> {};

INSTANTIATE_TEST_SUITE_P(Levels, level_prompts, ::testing::ValuesIn(levels),
                         [](const auto& info) { return level_name(info.param); });

TEST_P(level_prompts, OneShortLineAskingOrOpening) {
    for (int n = 1; n <= 44; ++n) {
        const question_entry* q = find_question(GetParam().nivel, n);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(well_formed(q->prompt_es, true)) << "question " << n;
        EXPECT_TRUE(well_formed(q->prompt_en, false)) << "question " << n;
    }
}

TEST_P(level_prompts, AGroupKeepsItsPromptWithFewVariants) {
    // The sets keep distinct texts. If each of the eleven groups keeps its prompt through four
    // rounds, 44 inserts leave at most 11; groups may share a prompt, but not so often that fewer
    // than 8 remain.
    std::set<std::string> es, en;
    for (int n = 1; n <= 44; ++n) {
        const question_entry* q = find_question(GetParam().nivel, n);
        ASSERT_NE(q, nullptr);
        es.insert(q->prompt_es);
        en.insert(q->prompt_en);
    }
    EXPECT_GE(es.size(), 8u);
    EXPECT_LE(es.size(), 11u);
    EXPECT_GE(en.size(), 8u);
    EXPECT_LE(en.size(), 11u);
}

TEST(PromptForm, CheckCatchesBadPrompts) {
    struct bad_case {
        const char* prompt;
        bool spanish;
    };
    const bad_case bad[] = {
        {"¿Qué es?", true},                      // too short
        {"¿Qué animal hace este ruido?", true},  // too long
        {"Qué animal es esto?", true},           // no ¿
        {"¿Which animal is it?", false},         // Spanish mark in English
        {"Which animal is it", false},           // neither question nor opening
        {"¿Qué animal\nes esto?", true},         // line break
        {"¿Esto suena como...", true},           // opening framed as a question
    };
    // The flag says which language the prompt is judged as, not what language it is written in.
    for (const auto& c : bad) EXPECT_FALSE(well_formed(c.prompt, c.spanish)) << c.prompt;
    // 15 characters in 17 bytes: counted as characters.
    EXPECT_TRUE(well_formed("¿Qué animal es?", true));
    EXPECT_TRUE(well_formed("Esto suena como...", true));
}

}  // namespace
}  // namespace pikuro::testing
