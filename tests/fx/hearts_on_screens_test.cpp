#include <gtest/gtest.h>

#include "fx/minicorazon.hpp"
#include "play/play_driver.hpp"

namespace pikuro::testing {
namespace {

// Frames of the result screen in which new hearts appeared.
std::vector<int> heart_frames(play_game& g, int frames) {
    std::set<std::uint64_t> seen;  // creation numbers: a freed heart's address comes back
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
        g.run();
        for (auto* h : g.world.all<minicorazon>())
            if (seen.insert(h->creation_number()).second)
                out.push_back(static_cast<int>(g.world.screen_frame()));
    }
    return out;
}

TEST(HeartsOnScreens, RainAfterARightAnswerOnlyAndForAtMost120Frames) {
    for (bool right : {true, false}) {
        play_game g;
        g.to_menu();
        g.choose(1);
        g.settle(screens::pregunta);
        g.answer(right);  // runs 11 frames into the result screen
        const bool raining = !g.world.all<minicorazon>().empty();
        const auto frames = heart_frames(g, 300);
        EXPECT_EQ(raining, right);
        if (!right) {
            EXPECT_TRUE(frames.empty());
            continue;
        }
        ASSERT_FALSE(frames.empty());
        EXPECT_LE(frames.back(), 120);
        EXPECT_GE(frames.back(), 105);
    }
}

}  // namespace
}  // namespace pikuro::testing
