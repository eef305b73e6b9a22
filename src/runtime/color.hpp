#pragma once
#include <array>
#include <cstdint>

namespace pikuro {

// An opaque colour, channels 0..1. Alpha travels separately, as every draw call takes its own.
struct color {
    float r = 1, g = 1, b = 1;
    static constexpr color hex(std::uint32_t rgb) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f};
    }
    friend constexpr bool operator==(const color&, const color&) = default;
};

inline constexpr color white = color::hex(0xFFFFFF);
inline constexpr color black = color::hex(0x000000);

// Colours of the four corners of a quad: top-left, top-right, bottom-right, bottom-left.
using corners = std::array<color, 4>;

constexpr corners flat(color c) { return {c, c, c, c}; }
constexpr corners vertical(color top, color bottom) { return {top, top, bottom, bottom}; }

}  // namespace pikuro
