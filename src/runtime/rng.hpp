#pragma once
#include <cstdint>

namespace pikuro {

// The game's one random source, seeded, with the same sequence on every platform
// (splitmix64; no standard distributions, whose results differ between libraries).
class rng {
public:
    explicit rng(std::uint64_t seed = 1) : state_(seed) {}
    void seed(std::uint64_t s) { state_ = s; }
    std::uint64_t next();
    // A uniform real in [0, 1).
    double unit();
    // U(a, b): a uniform real between a and b.
    double U(double a, double b);
    // round(U(a, b)): the end values come half as often as each inner value.
    int roundU(double a, double b);
    // I(a, b): a uniform whole number from a to b inclusive, whichever bound comes first.
    int I(int a, int b);

private:
    std::uint64_t state_;
};

}  // namespace pikuro
