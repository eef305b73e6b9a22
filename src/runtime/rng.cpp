/*
 * Adds a fixed step to one 64-bit state per draw and mixes the sum; the other methods each use up
 * one such draw.
 */
#include "runtime/rng.hpp"

#include <algorithm>
#include <cmath>

namespace pikuro {

std::uint64_t rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, so the result stays below 1.
double rng::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double rng::U(double a, double b) { return a + (b - a) * unit(); }

int rng::roundU(double a, double b) { return static_cast<int>(std::lround(U(a, b))); }

int rng::I(int a, int b) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(next() % span);
}

}  // namespace pikuro
