#pragma once
#include <array>
#include <span>

namespace pikuro {

// One group of four pictures of a level. Question n of the level uses group ((n - 1) mod 11) + 1,
// so a group is asked four times, in rounds 0 to 3: questions g, g + 11, g + 22 and g + 33.
struct question_group {
    int level;                      // 1 easy, 2 medium, 3 hard
    int group;                      // 1 to 11
    std::array<int, 4> pictures;    // picture numbers in listed order (resp1 to resp4)
    const char* theme;              // what the four things have in common, for readers
    std::array<int, 4> correct;     // per round, the listed position (1 to 4) that is right
    std::array<const char*, 4> es;  // per round, the Spanish prompt
    std::array<const char*, 4> en;  // per round, the English prompt
};

// The 33 groups, by level and then by group number.
std::span<const question_group> question_groups();

}  // namespace pikuro
