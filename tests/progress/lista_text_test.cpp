/*
 * Checks the text form of a result list, decimal numbers joined by commas, in both directions and
 * against malformed input.
 */
#include "progress/lista_text.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace pikuro::testing {
namespace {

TEST(ListaText, ReadsBackWhatItWrites) {
    std::vector<int> results(44, 0);
    for (std::size_t i = 0; i < results.size(); i += 3) results[i] = 1;
    // The empty list must come back as an empty list, which is not the same as a failed read.
    const std::vector<std::vector<int>> lists = {
        {}, {0}, {1, 0, 1}, results, {-7, 0, 12345, INT_MAX, INT_MIN}};
    for (const auto& list : lists) EXPECT_EQ(read_lista(write_lista(list)), list);
    EXPECT_EQ(write_lista({1, 0, 1}), "1,0,1");
    EXPECT_EQ(write_lista(std::vector<int>(44, 0)).size(), 87u);  // 44 digits, 43 commas
}

TEST(ListaText, RejectsTextOfAnotherForm) {
    // Each entry breaks one strict form: no blanks, no plus sign, no empty items, nothing beyond
    // the range of int.
    const char* bad[] = {",", "1,", ",1", "1,,0", " 1", "1 ", "1, 0", "+1", "1.0", "a", "1;0", "-",
                         "99999999999", "0x1",
                         // another text for a number that has one already
                         "01", "-0", "041", "00", "1,00", "-01"};
    for (const char* b : bad) EXPECT_FALSE(read_lista(b)) << b;
}

}  // namespace
}  // namespace pikuro::testing
