#pragma once
// A picture of 32-bit pixels stretched linearly to another size, into the very pixels SDL's
// SDL_SoftStretchLinear gives. SDL weighs each output pixel's four source pixels in 7-bit
// fractions, the two rows first and the two columns then, and keeps every product whole
// until one shift by 14 at the end; a sum kept whole is the same in either order. So each
// source row here is stretched across once (its columns weighed), and kept while the output
// rows that lie between it and its neighbour are weighed from it, four pixels at a time:
// a source row serves every output row it lies beside, where SDL weighs all four pixels
// again for each output pixel.
#include <cstdint>
#include <functional>
#include <vector>

namespace pikuro::sdl {

struct pixel_part {
    const std::uint32_t* pixels;  // the part's first pixel
    int pitch;                    // pixels from one row to the next
    int w, h;
};

class linear_stretch {
public:
    using row_sink = std::function<void(int y, const std::uint32_t* pixels)>;

    // Stretches `from` to w x h pixels, handing each output row to `row` as it is made (the
    // pixels last until the next). False, and nothing handed, for a part narrower or lower
    // than two pixels, or a size SDL refuses.
    bool rows(const pixel_part& from, int w, int h, const row_sink& row);
    // The same into w x h pixels at `to`, rows `to_pitch` pixels apart.
    bool operator()(const pixel_part& from, std::uint32_t* to, int to_pitch, int w, int h);

private:
    std::vector<int> columns_;            // each output column's first source column
    std::vector<std::uint16_t> weights_;  // its two columns' weights, four words each
    std::vector<std::uint16_t> rows_[2];  // two source rows stretched across
    int row_of_[2] = {-1, -1};            // which source row each holds
    std::vector<std::uint32_t> out_;      // the output row being made
    // Where AVX2 is there, four output columns at a time: the first source column of the
    // eight pixels they read, or -1 where those do not hold them; which two pixels each
    // column takes of the eight; and the weights, laid out as the pass pairs the columns.
    std::vector<int> group_at_;
    std::vector<std::int32_t> group_pick_;
    std::vector<std::uint16_t> group_weights_;
    void make_groups(int w, int from_w);
    const std::uint16_t* across(const pixel_part& from, int row, int keep);
};

// Whether the SDL in use stretches as linear_stretch does: checked once against SDL's own
// stretch over sizes up and down. Where it does not (a build of SDL without SSE2, or another
// version), the canvas leaves stretched copies to SDL.
bool linear_stretch_is_sdls();

}  // namespace pikuro::sdl
