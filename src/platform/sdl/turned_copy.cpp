#include "platform/sdl/turned_copy.hpp"

#include <algorithm>
#include <cstddef>

namespace pikuro::sdl {
namespace {

using i64 = std::int64_t;

// (b - a) x (c - a), as the renderer measures a triangle's area and a point's side.
int cross(const turned_corner& a, const turned_corner& b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether the edge a-b is a top or a left edge, whose pixel centres lying on it are drawn.
bool top_left(const turned_corner& a, const turned_corner& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

i64 floor_div(i64 a, i64 b) {  // b > 0
    const i64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Narrows [lo, hi] to the x at which floor((n + x * step) / area) lies in [first, last]:
// the pixels of a row whose texture coordinate falls inside those bounds.
void keep_within(i64& lo, i64& hi, i64 n, i64 step, i64 area, i64 first, i64 last) {
    const i64 low = first * area - n, high = (last + 1) * area - 1 - n;  // x * step within
    if (step > 0) {
        lo = std::max(lo, -floor_div(-low, step));
        hi = std::min(hi, floor_div(high, step));
    } else if (step < 0) {
        lo = std::max(lo, -floor_div(high, -step));
        hi = std::min(hi, floor_div(-low, -step));
    } else if (low > 0 || high < 0) {
        hi = lo - 1;
    }
}

// A texture coordinate along a row: the whole part of n / area for n growing by a step a
// pixel, kept without dividing (n is never negative inside the triangle).
struct stepper {
    int q;
    i64 r, step_q, step_r, area;
    stepper(i64 n, i64 step, i64 a)
        : q(static_cast<int>(n / a)), r(n % a), step_q(floor_div(step, a)), area(a) {
        step_r = step - step_q * a;
    }
    void next() {
        q += static_cast<int>(step_q);
        r += step_r;
        if (r >= area) r -= area, ++q;
    }
};

// One pixel of the picture over one of the output, as the renderer's slow blitter blends.
struct pixel_op {
    unsigned mr, mg, mb, ma;
    bool modulate_colour, modulate_alpha, blend, has_alpha;

    // False when the output pixel stays as it is.
    bool apply(std::uint32_t texel, std::uint32_t& out) const {
        unsigned sa = texel >> 24;
        if (blend && sa == 0) return false;  // adds nothing and keeps every channel
        unsigned sr = (texel >> 16) & 0xFF, sg = (texel >> 8) & 0xFF, sb = texel & 0xFF;
        if (modulate_colour) sr = sr * mr / 255, sg = sg * mg / 255, sb = sb * mb / 255;
        if (modulate_alpha) sa = sa * ma / 255;
        unsigned dr = sr, dg = sg, db = sb, da = sa;
        if (blend) {
            if (sa == 0) return false;
            if (sa < 255) {
                sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
                const unsigned keep = 255 - sa;
                dr = sr + keep * ((out >> 16) & 0xFF) / 255;
                dg = sg + keep * ((out >> 8) & 0xFF) / 255;
                db = sb + keep * (out & 0xFF) / 255;
                da = sa + keep * (has_alpha ? out >> 24 : 255u) / 255;
            }
        }
        out = (dr << 16) | (dg << 8) | db | (has_alpha ? da << 24 : 0u);
        return true;
    }
};

bool same_colour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A corner colour's channel, one of its four bytes.
int channel(const SDL_Color& k, int i) { return i == 0 ? k.r : i == 1 ? k.g : i == 2 ? k.b : k.a; }

}  // namespace

bool turned_fits(const std::array<turned_corner, 3>& c) {
    const i64 area = std::abs(i64{c[1].x - c[0].x} * (c[2].y - c[0].y) -
                              i64{c[1].y - c[0].y} * (c[2].x - c[0].x));
    i64 reach = 1;
    for (const auto& k : c)
        reach =
            std::max({reach, i64{std::abs(k.x)}, i64{std::abs(k.y)}, i64{k.u} + 1, i64{k.v} + 1});
    // The area, an edge's value anywhere in the output and a coordinate times the area all
    // stay within 31 bits.
    constexpr i64 limit = i64{1} << 30;
    return area < limit / reach && reach * reach * 16 < limit;
}

void turned_triangle(const turned_source& src, turned_target& dst, std::array<turned_corner, 3> c,
                     bool blend) {
    int area = cross(c[0], c[1], c[2].x, c[2].y);
    if (area == 0 || !src.pixels || !dst.pixels) return;
    // The bounds, in whole pixels, cut to the output and to its clip.
    const int min_x = std::min({c[0].x, c[1].x, c[2].x}),
              max_x = std::max({c[0].x, c[1].x, c[2].x});
    const int min_y = std::min({c[0].y, c[1].y, c[2].y}),
              max_y = std::max({c[0].y, c[1].y, c[2].y});
    SDL_Rect box{min_x >> 1, min_y >> 1, (max_x - min_x) >> 1, (max_y - min_y) >> 1};
    const SDL_Rect output{0, 0, dst.w, dst.h};
    if (!SDL_IntersectRect(&box, &output, &box) || !SDL_IntersectRect(&box, &dst.clip, &box))
        return;
    // Texture coordinates reach the last pixel they name, not one beyond it.
    const int max_u = std::max({c[0].u, c[1].u, c[2].u}),
              max_v = std::max({c[0].v, c[1].v, c[2].v});
    const int min_u = std::min({c[0].u, c[1].u, c[2].u}),
              min_v = std::min({c[0].v, c[1].v, c[2].v});
    for (auto& k : c) {
        if (max_u > min_u && k.u == max_u) --k.u;
        if (max_v > min_v && k.v == max_v) --k.v;
    }
    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // Each edge's function: its value at the first pixel centre, and its steps.
    const int px = (box.x << 1) + 1, py = (box.y << 1) + 1;
    const i64 step_x[3] = {i64{sign} * ((c[1].y - c[2].y) << 1),
                           i64{sign} * ((c[2].y - c[0].y) << 1),
                           i64{sign} * ((c[0].y - c[1].y) << 1)};
    const i64 step_y[3] = {i64{sign} * ((c[2].x - c[1].x) << 1),
                           i64{sign} * ((c[0].x - c[2].x) << 1),
                           i64{sign} * ((c[1].x - c[0].x) << 1)};
    i64 row[3] = {i64{sign} * cross(c[1], c[2], px, py), i64{sign} * cross(c[2], c[0], px, py),
                  i64{sign} * cross(c[0], c[1], px, py)};
    const i64 bias[3] = {top_left(c[1], c[2], clockwise) ? 0 : -1,
                         top_left(c[2], c[0], clockwise) ? 0 : -1,
                         top_left(c[0], c[1], clockwise) ? 0 : -1};
    const i64 u20 = c[0].u - c[2].u, u21 = c[1].u - c[2].u, v20 = c[0].v - c[2].v,
              v21 = c[1].v - c[2].v;
    const i64 u_area = i64{c[2].u} * area, v_area = i64{c[2].v} * area;
    // SDL tints a triangle of one colour by that colour; one whose corners differ by each
    // channel weighed at every pixel, (w0 c0 + w1 c1 + w2 c2) / area, where a tint of 255
    // leaves the byte as it is.
    const bool uniform =
        same_colour(c[0].colour, c[1].colour) && same_colour(c[1].colour, c[2].colour);
    const SDL_Color tint = c[0].colour;
    const bool modulated = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    const pixel_op op{tint.r,
                      tint.g,
                      tint.b,
                      tint.a,
                      tint.r != 255 || tint.g != 255 || tint.b != 255,
                      tint.a != 255,
                      blend,
                      dst.has_alpha};
    const bool raw = !blend && dst.has_alpha && !modulated;  // a plain copy of the texel
    // Whether the visible bounds leave out any of the texture, and so any pixel of a row.
    const bool margins =
        blend && (src.visible.x > 0 || src.visible.y > 0 || src.visible.x + src.visible.w < src.w ||
                  src.visible.y + src.visible.h < src.h);
    for (int y = 0; y < box.h; ++y, row[0] += step_y[0], row[1] += step_y[1], row[2] += step_y[2]) {
        // The row's pixels inside all three edges.
        i64 lo = 0, hi = box.w - 1;
        for (int e = 0; e < 3 && lo <= hi; ++e) {
            const i64 v = row[e] + bias[e];
            if (step_x[e] > 0)
                lo = std::max(lo, floor_div(-v + step_x[e] - 1, step_x[e]));
            else if (step_x[e] < 0)
                hi = std::min(hi, floor_div(v, -step_x[e]));
            else if (v < 0)
                hi = -1;
        }
        if (lo > hi) continue;
        if (margins) {
            // A texture pixel outside the visible bounds is fully transparent: blended, it
            // leaves the output as it is, so the row's pixels that take one are passed over.
            const i64 u_step = step_x[0] * u20 + step_x[1] * u21,
                      v_step = step_x[0] * v20 + step_x[1] * v21;
            keep_within(lo, hi, row[0] * u20 + row[1] * u21 + u_area, u_step, area, src.visible.x,
                        i64{src.visible.x} + src.visible.w - 1);
            keep_within(lo, hi, row[0] * v20 + row[1] * v21 + v_area, v_step, area, src.visible.y,
                        i64{src.visible.y} + src.visible.h - 1);
            if (lo > hi) continue;
        }
        const i64 w0 = row[0] + lo * step_x[0], w1 = row[1] + lo * step_x[1];
        stepper u(w0 * u20 + w1 * u21 + u_area, step_x[0] * u20 + step_x[1] * u21, area);
        stepper v(w0 * v20 + w1 * v21 + v_area, step_x[0] * v20 + step_x[1] * v21, area);
        std::uint32_t* out =
            dst.pixels + static_cast<std::ptrdiff_t>(box.y + y) * dst.pitch + box.x;
        if (!uniform) {
            const i64 w2 = row[2] + lo * step_x[2];
            auto weighed = [&](int i) {
                const i64 k0 = channel(c[0].colour, i), k1 = channel(c[1].colour, i),
                          k2 = channel(c[2].colour, i);
                return stepper(w0 * k0 + w1 * k1 + w2 * k2,
                               step_x[0] * k0 + step_x[1] * k1 + step_x[2] * k2, area);
            };
            std::array<stepper, 4> tints{weighed(0), weighed(1), weighed(2), weighed(3)};
            pixel_op shaded{0, 0, 0, 0, true, true, blend, dst.has_alpha};
            for (i64 x = lo; x <= hi; ++x, u.next(), v.next()) {
                shaded.mr = static_cast<unsigned>(tints[0].q);
                shaded.mg = static_cast<unsigned>(tints[1].q);
                shaded.mb = static_cast<unsigned>(tints[2].q);
                shaded.ma = static_cast<unsigned>(tints[3].q);
                for (auto& t : tints) t.next();
                shaded.apply(src.pixels[static_cast<std::ptrdiff_t>(v.q) * src.pitch + u.q],
                             out[x]);
            }
            continue;
        }
        for (i64 x = lo; x <= hi; ++x, u.next(), v.next()) {
            const std::uint32_t texel =
                src.pixels[static_cast<std::ptrdiff_t>(v.q) * src.pitch + u.q];
            if (raw)
                out[x] = texel;
            else
                op.apply(texel, out[x]);
        }
    }
}

}  // namespace pikuro::sdl
