/*
 * Pins down which four pictures a question shows and keeps the question banks in step with the
 * list of things. The expected table holds one row per level and group; the block tests look
 * questions up by level and number and compare them with those rows or with the rules for blocks.
 * The things tests go the other way, from a listed thing to the question that should show it, and
 * from a picture number to its thing. The table is constant, so the tests need no order among
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "content/banks.hpp"
#include "content/things.hpp"

namespace pikuro::testing {
namespace {

// The picture block and listed order that every group of every level must show.
struct expected_group {
    int level, group;
    std::array<int, 4> listed;
};

// A row is level, group, then the pictures as shown. Order within a row counts because whole
// arrays are compared: level 1 group 7 must give 124 before 123.
constexpr expected_group expected[] = {
    {1, 1, {73, 74, 75, 76}},      {1, 2, {45, 46, 47, 48}},     {1, 3, {5, 6, 7, 8}},
    {1, 4, {13, 14, 15, 16}},      {1, 5, {49, 50, 51, 52}},     {1, 6, {1, 2, 3, 4}},
    {1, 7, {121, 122, 124, 123}},  {1, 8, {9, 10, 11, 12}},      {1, 9, {137, 138, 139, 140}},
    {1, 10, {82, 81, 83, 84}},     {1, 11, {85, 88, 87, 86}},

    {2, 1, {101, 102, 103, 104}},  {2, 2, {17, 18, 19, 20}},     {2, 3, {69, 70, 71, 72}},
    {2, 4, {89, 90, 91, 92}},      {2, 5, {41, 44, 43, 42}},     {2, 6, {129, 130, 131, 132}},
    {2, 7, {29, 30, 31, 32}},      {2, 8, {79, 78, 77, 80}},     {2, 9, {65, 66, 67, 68}},
    {2, 10, {105, 106, 107, 108}}, {2, 11, {25, 26, 27, 28}},

    {3, 1, {120, 118, 119, 117}},  {3, 2, {34, 33, 35, 36}},     {3, 3, {109, 110, 111, 112}},
    {3, 4, {61, 62, 64, 63}},      {3, 5, {21, 24, 23, 22}},     {3, 6, {57, 60, 59, 58}},
    {3, 7, {97, 98, 99, 100}},     {3, 8, {133, 134, 135, 136}}, {3, 9, {93, 94, 95, 96}},
    {3, 10, {125, 126, 127, 128}}, {3, 11, {37, 38, 39, 40}},
};

TEST(PictureBlocks, EveryGroupShowsItsBlockInItsListedOrder) {
    for (const auto& e : expected)
        for (int round = 0; round < 4; ++round) {
            // A group returns every 11 questions: group 3 is questions 3, 14, 25 and 36. The four
            // rounds of eleven groups thus cover 1 to 44 once.
            const int n = e.group + 11 * round;
            const question_entry* q = find_question(e.level, n);
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(q->pictures, e.listed) << "level " << e.level << " question " << n;
        }
}

TEST(PictureBlocks, BlocksFiftyThreeAndOneHundredThirteenAreUnused) {
    // Both halves matter: no thing may carry one of these numbers, and none of the 132 questions
    // may show it.
    for (int picture : {53, 54, 55, 56, 113, 114, 115, 116}) {
        EXPECT_EQ(find_thing(picture), nullptr) << picture;
        for (int level = 1; level <= 3; ++level)
            for (int n = 1; n <= 44; ++n)
                for (int shown : find_question(level, n)->pictures)
                    EXPECT_NE(shown, picture) << "level " << level << " question " << n;
    }
}

TEST(PictureBlocks, ThirtyThreeBlocksOfFourConsecutiveNumbers) {
    std::set<int> blocks;
    for (const auto& e : expected) {
        const question_entry* q = find_question(e.level, e.group);
        ASSERT_NE(q, nullptr);
        // The set sorts the pictures and drops repeats, so {82, 81, 83, 84} gives a first number
        // of 81 and a last of 84.
        std::set<int> block(q->pictures.begin(), q->pictures.end());
        const int first = *block.begin();
        // Blocks start at 1, 5, 9 and so on: 81 passes because 80 divides by 4, and 82 would not.
        EXPECT_EQ((first - 1) % 4, 0) << first;
        EXPECT_EQ(*block.rbegin(), first + 3);
        // Without this, 81, 81, 84, 84 would pass the two checks above.
        EXPECT_EQ(block.size(), 4u);
        blocks.insert(first);
    }
    // Two groups sharing a block would leave fewer first numbers than groups.
    EXPECT_EQ(blocks.size(), 33u);
}

// The things list names each picture's level and group; the banks must ask it there, or a
// changed row in the list has put a thing among the wrong pictures.
TEST(ThingsList, EveryThingIsAskedInTheGroupItIsListedUnder) {
    for (const auto& row : listed_things()) {
        const question_entry* q = find_question(row.level, row.group);
        ASSERT_NE(q, nullptr) << row.t.picture;
        const auto& p = q->pictures;
        EXPECT_NE(std::find(p.begin(), p.end(), row.t.picture), p.end())
            << row.t.name_en << " (" << row.t.picture << ") is listed under level " << row.level
            << " group " << row.group;
    }
}

TEST(ThingsList, LookupByPictureNumber) {
    const thing* duck = find_thing(11);
    ASSERT_NE(duck, nullptr);
    EXPECT_EQ(duck->picture, 11);
    EXPECT_STREQ(duck->sound, "snd_pato");
    EXPECT_EQ(find_thing(0), nullptr);
    EXPECT_EQ(find_thing(141), nullptr);
    // Numbers without a thing are skipped, since the unused blocks have none.
    for (int n = 1; n <= 140; ++n)
        if (const thing* t = find_thing(n)) {
            EXPECT_EQ(t->picture, n);
            EXPECT_STRNE(t->name_es, "");
            EXPECT_STRNE(t->name_en, "");
        }
    EXPECT_EQ(picture_sprite(7), "spr_opc7");
    EXPECT_EQ(picture_sprite(140), "spr_opc140");
}

}  // namespace
}  // namespace pikuro::testing
