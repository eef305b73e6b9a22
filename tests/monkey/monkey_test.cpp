#include "monkey/monkey.hpp"

#include <gtest/gtest.h>

namespace pikuro::testing {
namespace {

// A short run of the monkey on every test run (the long ones: pikuro_monkey, see docs/).
TEST(Monkey, RandomPlayKeepsEveryInvariantAndTheMenuWithinReach) {
    for (std::uint64_t seed : {1, 2}) {
        const auto r = run_monkey(seed, 8000);
        EXPECT_EQ(r.fault, "") << "seed " << seed << ", frame " << r.frames;
        EXPECT_EQ(r.frames, 8000u);
        EXPECT_GT(r.recoveries, 1u) << "seed " << seed;
    }
}

}  // namespace
}  // namespace pikuro::testing
