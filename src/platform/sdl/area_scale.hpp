#pragma once
#include <cstdint>

namespace pikuro::sdl {

// Pixels of 32 bits, four 8-bit channels in any order, rows `pitch` pixels apart.
struct pixel_rows {
    std::uint32_t* data = nullptr;
    int w = 0, h = 0, pitch = 0;
};

// A rectangle of pixels (x, y, w, h).
struct pixel_box {
    int x = 0, y = 0, w = 0, h = 0;
};

// Scales the whole of `from` linearly (between pixel centres) so that it fills `placed` in
// `to`, but writes only the pixels of `area` (cut to `placed` and to `to`). Each pixel
// written depends only on `from` and `placed`, never on `area`: scaling a frame's changed
// places one by one leaves what scaling the whole of it leaves.
void scale_area(const pixel_rows& from, pixel_rows& to, const pixel_box& placed,
                const pixel_box& area);

// The pixels of `placed` in `to` whose value depends on the pixels of `changed` in `from`,
// when `from` is scaled to fill `placed`: those to scale again after `changed` was drawn.
pixel_box scaled_place(const pixel_rows& from, const pixel_box& placed, const pixel_box& changed);

}  // namespace pikuro::sdl
