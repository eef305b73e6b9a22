/*
 * Checks the random source through fixed seeds, so that each run sees the same draws and the
 * tolerances on the spread cannot fail now and then by chance.
 */
#include "runtime/rng.hpp"

#include <gtest/gtest.h>

#include <map>

namespace pikuro {
namespace {

TEST(Random, SameSeedSameSequence) {
    rng a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i) {
        const auto va = a.next();
        EXPECT_EQ(va, b.next());
        EXPECT_NE(va, c.next());
    }
}

TEST(Random, DrawsStayInTheirBounds) {
    rng r(1);
    for (int i = 0; i < 10000; ++i) {
        const double u = r.U(5, 15);
        EXPECT_GE(u, 5);
        EXPECT_LE(u, 15);
        const int k = r.I(-110, -70);
        EXPECT_GE(k, -110);
        EXPECT_LE(k, -70);
        const int j = r.I(10, 1);  // whichever bound comes first
        EXPECT_GE(j, 1);
        EXPECT_LE(j, 10);
    }
}

TEST(Random, RoundedUniformGivesEndValuesHalfAsOften) {
    rng r(9);
    std::map<int, int> count;
    const int n = 60000;
    for (int i = 0; i < n; ++i) ++count[r.roundU(1, 4)];
    ASSERT_EQ(count.size(), 4u);
    // roundU(1, 4) rounds a draw from a range 3 wide. Only 1 to 1.5 rounds to 1, which is 0.5 / 3
    // = 1/6 of it, while 1.5 to 2.5 rounds to 2, which is 1/3.
    EXPECT_NEAR(count[1] / double(n), 1 / 6.0, 0.01);
    EXPECT_NEAR(count[2] / double(n), 1 / 3.0, 0.01);
    EXPECT_NEAR(count[3] / double(n), 1 / 3.0, 0.01);
    EXPECT_NEAR(count[4] / double(n), 1 / 6.0, 0.01);
}

TEST(Random, WholeNumbersAreEvenlySpread) {
    rng r(3);
    std::map<int, int> count;
    for (int i = 0; i < 50000; ++i) ++count[r.I(1, 5)];
    ASSERT_EQ(count.size(), 5u);
    for (auto [k, c] : count) EXPECT_NEAR(c / 50000.0, 0.2, 0.01) << k;
}

}  // namespace
}  // namespace pikuro
