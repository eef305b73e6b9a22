#include "platform/sdl/area_scale.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pikuro::sdl {
namespace {

// Where output pixel t of `out` pixels samples an axis of `in` pixels: the pixel before
// the sample and the weight (0-256) of the pixel after it, pixel centres on pixel centres.
struct tap {
    int at;
    std::uint32_t weight;
};

tap tap_of(int t, int in, int out) {
    const std::int64_t u = (std::int64_t{2} * t + 1) * in * 32768 / out - 32768;  // 16.16
    const std::int64_t last = std::int64_t{in - 1} << 16;
    const std::int64_t c = std::clamp<std::int64_t>(u, 0, last);
    return {static_cast<int>(c >> 16), static_cast<std::uint32_t>((c >> 8) & 0xFF)};
}

// The tap as a pair of pixels that both lie inside the axis: the last pixel alone is the
// last but one's pair, weighed all to the second.
tap pair_of(tap t, int in) { return t.at + 1 < in ? t : tap{in - 2, 256}; }

#ifndef __SSE2__
// (a * (256 - w) + b * w) / 256 on each channel, two channels at a time.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    const std::uint32_t rb = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag =
        (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}
#endif

pixel_box cut(const pixel_box& a, const pixel_box& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The output pixels [first, last] of `out` whose taps on an axis of `in` pixels reach
// [from, from + n): a pixel or two more on each side than the taps need.
std::pair<int, int> reach(int from, int n, int in, int out) {
    const double k = static_cast<double>(out) / in;
    const int first = static_cast<int>(std::floor((from - 0.5) * k - 0.5)) - 1;
    const int last = static_cast<int>(std::ceil((from + n + 0.5) * k - 0.5)) + 1;
    return {std::max(0, first), std::min(out - 1, last)};
}

}  // namespace

void scale_area(const pixel_rows& from, pixel_rows& to, const pixel_box& placed,
                const pixel_box& area) {
    if (from.w < 2 || from.h < 2 || placed.w <= 0 || placed.h <= 0) return;
    const pixel_box a = cut(cut(area, placed), {0, 0, to.w, to.h});
    if (a.w <= 0 || a.h <= 0) return;
    std::vector<tap> columns(static_cast<std::size_t>(a.w));
    for (int x = 0; x < a.w; ++x)
        columns[static_cast<std::size_t>(x)] =
            pair_of(tap_of(a.x + x - placed.x, from.w, placed.w), from.w);
#ifdef __SSE2__
    // Each column's weights as 16-bit lanes: four of the pixel before, four of the one after.
    struct lanes {
        __m128i v;
    };
    std::vector<lanes> weights(static_cast<std::size_t>(a.w));
    for (int x = 0; x < a.w; ++x) {
        const auto w = static_cast<short>(columns[static_cast<std::size_t>(x)].weight);
        const auto v = static_cast<short>(256 - w);
        weights[static_cast<std::size_t>(x)].v = _mm_set_epi16(w, w, w, w, v, v, v, v);
    }
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int y = 0; y < a.h; ++y) {
        const tap row = pair_of(tap_of(a.y + y - placed.y, from.h, placed.h), from.h);
        const std::uint32_t* top = from.data + static_cast<std::ptrdiff_t>(row.at) * from.pitch;
        const std::uint32_t* bottom = top + from.pitch;
        std::uint32_t* out = to.data + static_cast<std::ptrdiff_t>(a.y + y) * to.pitch + a.x;
#ifdef __SSE2__
        const __m128i down = _mm_set1_epi16(static_cast<short>(row.weight));
        const __m128i up = _mm_set1_epi16(static_cast<short>(256 - row.weight));
        for (int x = 0; x < a.w; ++x) {
            const int at = columns[static_cast<std::size_t>(x)].at;
            // The two pixels side by side above the sample and the two below, a channel a
            // lane; first between the rows, then between the columns.
            const __m128i t = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + at)), zero);
            const __m128i b = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + at)), zero);
            const __m128i v =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, up), _mm_mullo_epi16(b, down)), 8);
            const __m128i m = _mm_mullo_epi16(v, weights[static_cast<std::size_t>(x)].v);
            const __m128i h = _mm_srli_epi16(_mm_add_epi16(m, _mm_unpackhi_epi64(m, m)), 8);
            out[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(h, h)));
        }
#else
        for (int x = 0; x < a.w; ++x) {
            const tap c = columns[static_cast<std::size_t>(x)];
            const std::uint32_t before = mix(top[c.at], bottom[c.at], row.weight);
            const std::uint32_t after = mix(top[c.at + 1], bottom[c.at + 1], row.weight);
            out[x] = mix(before, after, c.weight);
        }
#endif
    }
}

pixel_box scaled_place(const pixel_rows& from, const pixel_box& placed, const pixel_box& changed) {
    if (from.w <= 0 || from.h <= 0 || placed.w <= 0 || placed.h <= 0 || changed.w <= 0 ||
        changed.h <= 0)
        return {};
    const auto [x0, x1] = reach(changed.x, changed.w, from.w, placed.w);
    const auto [y0, y1] = reach(changed.y, changed.h, from.h, placed.h);
    if (x1 < x0 || y1 < y0) return {};
    return {placed.x + x0, placed.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace pikuro::sdl
