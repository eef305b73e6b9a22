#pragma once
#include <array>
#include <cstdint>

namespace pikuro {

// An opaque colour, channels 0..1. Alpha travels separately, as every draw call takes its own.
struct colour {
    float r = 1, g = 1, b = 1;
    static constexpr colour hex(std::uint32_t rgb) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f};
    }
    friend constexpr bool operator==(const colour&, const colour&) = default;
};

inline constexpr colour white = colour::hex(0xFFFFFF);
inline constexpr colour black = colour::hex(0x000000);

// Colours of the four corners of a quad: top-left, top-right, bottom-right, bottom-left.
using corners = std::array<colour, 4>;

constexpr corners flat(colour c) { return {c, c, c, c}; }
// All four corners of one colour.
constexpr bool is_flat(const corners& c) { return c[0] == c[1] && c[0] == c[2] && c[0] == c[3]; }
constexpr corners vertical(colour top, colour bottom) { return {top, top, bottom, bottom}; }

}  // namespace pikuro
