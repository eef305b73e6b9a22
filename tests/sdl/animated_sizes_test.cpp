// The watch of animated sizes, frame by frame: which pictures count as drawn at a size that
// keeps changing.
#include "platform/sdl/animated_sizes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pikuro::sdl {
namespace {

// Draws `name` once a frame at the sizes given (an empty list: not drawn that frame), and
// says after each frame whether it counts as animating.
std::vector<bool> watch(const std::vector<std::vector<int>>& frames) {
    animated_sizes sizes;
    std::vector<bool> out;
    for (const auto& widths : frames) {
        sizes.next_frame();
        for (int w : widths) sizes.count("p", {w, 10});
        out.push_back(sizes.animating("p"));
    }
    return out;
}

TEST(AnimatedSizes, APictureAnimatesFromItsFirstChangeForThirtyFrames) {
    EXPECT_EQ(watch({{10}, {10}, {10}}), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(watch({{10}, {12}, {12}}), (std::vector<bool>{false, true, true}));
    // Two sizes in one frame (two draws of it) are no change; the next frame at one of them
    // is none either.
    EXPECT_EQ(watch({{10, 20}, {20}, {20}}), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(watch({{20}, {20}, {10, 20}}), (std::vector<bool>{false, false, true}));
    // Not drawn in the frame before: a new size is a fresh start, not a change.
    EXPECT_EQ(watch({{10}, {}, {12}}), (std::vector<bool>{false, false, false}));
    // Settles once 30 frames have passed since its last change.
    std::vector<std::vector<int>> frames{{10}, {12}};
    for (int i = 0; i < 29; ++i) frames.push_back({});
    frames.push_back({12});
    const auto seen = watch(frames);
    EXPECT_TRUE(seen[1]);
    EXPECT_TRUE(seen[29]);   // 28 frames after the change
    EXPECT_FALSE(seen[31]);  // 30 frames after
}

TEST(AnimatedSizes, AChangeIsToldBeforeItIsCounted) {
    animated_sizes sizes;
    sizes.next_frame();
    EXPECT_FALSE(sizes.would_change("p", {10, 10}));  // never drawn
    sizes.count("p", {10, 10});
    sizes.next_frame();
    EXPECT_FALSE(sizes.would_change("p", {10, 10}));
    EXPECT_TRUE(sizes.would_change("p", {11, 10}));
    EXPECT_FALSE(sizes.animating("p"));  // asking counts nothing
    EXPECT_FALSE(sizes.animating("q"));  // other pictures are apart
    sizes.count("p", {11, 10});
    EXPECT_TRUE(sizes.animating("p"));
    EXPECT_TRUE(sizes.would_change("p", {10, 10}));  // while it animates, every size does
}

}  // namespace
}  // namespace pikuro::sdl
