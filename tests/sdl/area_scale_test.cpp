// Scaling a picture into a window by its changed places must leave the very pixels that
// scaling the whole picture leaves, whatever the sizes, the borders and the places.
#include "platform/sdl/area_scale.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace pikuro::sdl {
namespace {

// Pixels lie row after row with no gap, so a picture's row stride is its width. rows() points into
// px, so such a view is good only while its picture lives.
struct picture {
    int w, h;
    std::vector<std::uint32_t> px;
    picture(int width, int height, std::uint32_t fill = 0)
        : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}
    pixel_rows rows() { return {px.data(), w, h, w}; }
    std::uint32_t& at(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
};

// The box has to lie inside the picture, since at() checks no range. Its right and bottom edges
// are excluded.
void paint(picture& p, const pixel_box& b, std::mt19937& random) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) p.at(x, y) = static_cast<std::uint32_t>(random());
}

// The linear scale written out plainly: each channel between the two rows, then between
// the two columns, weights in 256ths, sample positions pixel centre on pixel centre.
std::uint32_t expected(picture& from, const pixel_box& placed, int x, int y) {
    // Maps an output position to the input cell at or before it and the weight of the next cell,
    // through a 16.16 fixed-point position. With in 9 and out 27, t = 13 gives 262144, cell 4 with
    // weight 0; t = 14 gives 283989, cell 4 with weight 85. The clamp holds the outer positions on
    // the first and last cell. The product needs 64 bits: 1439 * 1080 * 32768 is past the range of
    // a 32-bit int.
    auto tap = [](int t, int in, int out) {
        const std::int64_t u = std::clamp<std::int64_t>(
            (std::int64_t{2} * t + 1) * in * 32768 / out - 32768, 0, std::int64_t{in - 1} << 16);
        return std::pair<int, int>{static_cast<int>(u >> 16), static_cast<int>((u >> 8) & 255)};
    };
    auto [cx, wx] = tap(x - placed.x, from.w, placed.w);
    auto [cy, wy] = tap(y - placed.y, from.h, placed.h);
    // The last column and row act as their own neighbours, which keeps the read inside the
    // picture.
    const int nx = std::min(cx + 1, from.w - 1), ny = std::min(cy + 1, from.h - 1);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        auto ch = [&](int px, int py) {
            return static_cast<int>((from.at(px, py) >> shift) & 255);
        };
        // Each shift drops the fraction, so blending rows first and columns second is part of the
        // expected result: the other order can differ in the last bit, and the tests compare
        // exactly.
        const int before = (ch(cx, cy) * (256 - wy) + ch(cx, ny) * wy) >> 8;
        const int after = (ch(nx, cy) * (256 - wy) + ch(nx, ny) * wy) >> 8;
        out |= static_cast<std::uint32_t>((before * (256 - wx) + after * wx) >> 8) << shift;
    }
    return out;
}

struct sizes {
    std::string name;
    int from_w, from_h, to_w, to_h;
    pixel_box placed;
};

const std::vector<sizes> cases = {
    {"the virtual screen into a window two thirds its size", 600, 1080, 400, 720, {0, 0, 400, 720}},
    {"into a wider window, with borders", 60, 108, 70, 60, {18, 0, 33, 60}},
    {"by an odd factor", 37, 23, 29, 17, {1, 2, 26, 14}},
    {"grown", 9, 7, 31, 26, {2, 1, 27, 24}},
};

TEST(AreaScale, EveryPixelIsTheLinearScaleOfTheWholePictureAndBordersAreLeft) {
    std::mt19937 random(7);
    for (const auto& c : cases) {
        picture from(c.from_w, c.from_h), to(c.to_w, c.to_h, 0xDEADBEEF);
        paint(from, {0, 0, from.w, from.h}, random);
        auto rows = to.rows();
        // The last box is the whole target, borders included, so the scaler itself has to keep to
        // c.placed; the fill colour shows up a border pixel it writes.
        scale_area(from.rows(), rows, c.placed, {0, 0, to.w, to.h});
        for (int y = 0; y < to.h; ++y)
            for (int x = 0; x < to.w; ++x) {
                const bool inside = x >= c.placed.x && x < c.placed.x + c.placed.w &&
                                    y >= c.placed.y && y < c.placed.y + c.placed.h;
                ASSERT_EQ(to.at(x, y), inside ? expected(from, c.placed, x, y) : 0xDEADBEEF)
                    << c.name << " at " << x << "," << y;
            }
    }
}

TEST(AreaScale, ScalingOnlyTheChangedPlacesLeavesWhatScalingTheWholeLeaves) {
    std::mt19937 random(11);
    for (const auto& c : cases) {
        picture from(c.from_w, c.from_h), to(c.to_w, c.to_h), whole(c.to_w, c.to_h);
        paint(from, {0, 0, from.w, from.h}, random);
        auto rows = to.rows();
        // One full scale first: the rounds below bring only changed places up to date, and the
        // target keeps its pixels from round to round, so a pixel missed once can still be stale
        // at a later comparison.
        scale_area(from.rows(), rows, c.placed, {0, 0, to.w, to.h});
        for (int round = 0; round < 40; ++round) {
            // A place of any size anywhere, the edges and corners included.
            const int w = 1 + static_cast<int>(random() % static_cast<unsigned>(from.w));
            const int h = 1 + static_cast<int>(random() % static_cast<unsigned>(from.h));
            // The offsets use the full w and h, so the box fits even when a side is cut to 1.
            // Round 0 changes a single pixel, round 3 a column h high, round 4 a row w wide.
            const pixel_box changed{
                static_cast<int>(random() % static_cast<unsigned>(from.w - w + 1)),
                static_cast<int>(random() % static_cast<unsigned>(from.h - h + 1)),
                round % 3 == 0 ? 1 : w, round % 4 == 0 ? 1 : h};
            paint(from, changed, random);
            scale_area(from.rows(), rows, c.placed, scaled_place(from.rows(), c.placed, changed));
            auto whole_rows = whole.rows();
            scale_area(from.rows(), whole_rows, c.placed, c.placed);
            ASSERT_EQ(to.px, whole.px) << c.name << ", round " << round << ": changed " << changed.x
                                       << "," << changed.y << " " << changed.w << "x" << changed.h;
        }
    }
}

TEST(AreaScale, NothingChangedScalesNothing) {
    picture from(60, 108);
    EXPECT_EQ(scaled_place(from.rows(), {0, 0, 40, 72}, {5, 5, 0, 3}).w, 0);
    EXPECT_EQ(scaled_place(from.rows(), {0, 0, 0, 0}, {5, 5, 2, 3}).w, 0);
}

}  // namespace
}  // namespace pikuro::sdl
