#pragma once
// The watch of animated sizes: which pictures the game draws at a size that keeps changing.
//
// What is where:
//   pixel_size          a size in output pixels (a sprite's whole strip of frames)
//   animated_sizes      per picture, the sizes it was drawn at in the last two frames drawn
//     next_frame()        a frame starts being drawn
//     count()             one draw of a picture at a size, in this frame
//     would_change()      whether a draw at a size would be a change (before counting it)
//     animating()         whether the picture's size changed within the last 30 frames
//
// A picture whose size is animated (growing, pulsing) is drawn scaled from its file's size
// rather than from a copy decoded at each size it passes through. Plain bookkeeping: no
// renderer, no textures (tests/sdl/animated_sizes_test.cpp).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pikuro::sdl {

struct pixel_size {
    int w = 0, h = 0;
    bool operator==(const pixel_size&) const = default;
};

class animated_sizes {
public:
    // A size that changed lately is still animating, even if it holds for a frame or two.
    static constexpr std::uint64_t settled_after = 30;

    void next_frame() { ++frame_; }
    // Counts a draw of `name` at `size` in this frame (a change when would_change says so).
    void count(const std::string& name, pixel_size size);
    // True when `name` was drawn in the last frame, but not at `size`, or its size changed
    // so within the last 30 frames drawn: its size is animated.
    bool would_change(const std::string& name, pixel_size size) const;
    // True when the picture's size changed within the last 30 frames drawn, this one included.
    bool animating(const std::string& name) const;

private:
    // Per picture, the sizes it was drawn at in the frame it was last drawn in, and in the
    // frame before that one (when that was the frame just before).
    struct drawn_sizes {
        std::uint64_t frame = 0;
        std::uint64_t changed = 0;  // the last frame it was drawn at a new size
        std::vector<pixel_size> now, before;
    };
    std::unordered_map<std::string, drawn_sizes> drawn_;
    std::uint64_t frame_ = 0;  // frames drawn
};

}  // namespace pikuro::sdl
