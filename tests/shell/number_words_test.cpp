/*
 * Compares number_in_words with tables of expected text in Spanish and English. The second
 * argument picks the language, true for Spanish, and the optional third is the text put after the
 * hundreds in place of a space.
 */
#include "shell/number_words.hpp"

#include <gtest/gtest.h>

namespace pikuro::testing {
namespace {

// The rows sit where the wording changes: 100 is "cien" but 101 starts with "ciento", and 22 is
// one word while 31 is joined by "y". The last two rows, -1 and 1000, lie just outside the range.
TEST(NumberWords, SpanishAndEnglishFromZeroTo999) {
    const struct {
        int n;
        const char* es;
        const char* en;
    } cases[] = {
        {0, "cero", "zero"},
        {7, "siete", "seven"},
        {15, "quince", "fifteen"},
        {16, "dieciséis", "sixteen"},
        {20, "veinte", "twenty"},
        {21, "veintiuno", "twenty-one"},
        {22, "veintidós", "twenty-two"},
        {30, "treinta", "thirty"},
        {31, "treinta y uno", "thirty-one"},
        {99, "noventa y nueve", "ninety-nine"},
        {100, "cien", "one hundred"},
        {101, "ciento uno", "one hundred and one"},
        {115, "ciento quince", "one hundred and fifteen"},
        {200, "doscientos", "two hundred"},
        {342, "trescientos cuarenta y dos", "three hundred and forty-two"},
        {426, "cuatrocientos veintiséis", "four hundred and twenty-six"},
        {500, "quinientos", "five hundred"},
        {777, "setecientos setenta y siete", "seven hundred and seventy-seven"},
        {999, "novecientos noventa y nueve", "nine hundred and ninety-nine"},
        {-1, "", ""},
        {1000, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(number_in_words(c.n, true), c.es);
        EXPECT_EQ(number_in_words(c.n, false), c.en);
    }
}

// English keeps its "and" after the break. 500 has no rest and 42 has no hundreds, so neither gets
// a break.
TEST(NumberWords, TheBreakGoesBetweenTheHundredsAndTheRest) {
    EXPECT_EQ(number_in_words(426, true, "\n"), "cuatrocientos\nveintiséis");
    EXPECT_EQ(number_in_words(426, false, "\n"), "four hundred\nand twenty-six");
    EXPECT_EQ(number_in_words(500, false, "\n"), "five hundred");
    EXPECT_EQ(number_in_words(42, true, "\n"), "cuarenta y dos");
}

}  // namespace
}  // namespace pikuro::testing
