/*
 * Turns the bytes of a picture file into an ARGB8888 surface of the wanted size. decode_picture
 * loads the file and, where the size differs, passes it to scale_picture, which works out weights
 * for each axis and then filters rows across and adds them up down the picture. Between reading
 * and writing, pixels are floats premultiplied by alpha, so that transparent pixels lend no colour
 * to their neighbours. The finished surface is scanned for opacity and visible bounds. No state is
 * shared between calls.
 */
#include "platform/sdl/picture_scale.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pikuro::sdl {
namespace {

// For each output pixel along one axis, the source pixels it takes and their weights.
struct filter {
    std::vector<int> first, count;  // into `index` and `weight`, per output pixel
    // Entry k of `index` goes with entry k of `weight`; the weights of one output pixel add up to
    // 1, rounding aside, so brightness is kept.
    std::vector<int> index;
    std::vector<float> weight;
};

// Needs src and dst above zero, which scale_picture checks. Shrinking 3 to 2 gives a step of 1.5:
// output 0 takes pixel 0 at 0.667 and pixel 1 at 0.333. Growing 2 to 4 gives a step of 0.5: output
// 1 has its centre at 0.25, so it takes pixel 0 at 0.75 and pixel 1 at 0.25.
filter make_filter(int src, int dst) {
    filter f;
    const double step = static_cast<double>(src) / dst;
    for (int o = 0; o < dst; ++o) {
        f.first.push_back(static_cast<int>(f.index.size()));
        if (step > 1) {
            // Shrinking: the share of each source pixel inside the output pixel's span.
            const double start = o * step, end = (o + 1) * step;
            for (int i = static_cast<int>(std::floor(start)); i < std::ceil(end) && i < src; ++i) {
                const double part = std::min(end, i + 1.0) - std::max(start, double(i));
                if (part <= 0) continue;
                f.index.push_back(i);
                f.weight.push_back(static_cast<float>(part / step));
            }
        } else {
            // Growing (or the same size): between the two nearest source pixel centres.
            const double centre = (o + 0.5) * step - 0.5;
            const int i0 = static_cast<int>(std::floor(centre));
            const float t = static_cast<float>(centre - i0);
            // At the borders both neighbours clamp to the same pixel, which then counts once at
            // full weight. At equal sizes t is 0, so each pixel is copied.
            const int a = std::clamp(i0, 0, src - 1), b = std::clamp(i0 + 1, 0, src - 1);
            if (a == b || t == 0) {
                f.index.push_back(a);
                f.weight.push_back(1);
            } else {
                f.index.insert(f.index.end(), {a, b});
                f.weight.insert(f.weight.end(), {1 - t, t});
            }
        }
        f.count.push_back(static_cast<int>(f.index.size()) - f.first.back());
    }
    return f;
}

// Along a strip of `frames` pictures side by side: each frame on its own, so that no frame
// lends colour to its neighbour.
filter make_strip_filter(int src, int dst, int frames) {
    // Where the frames do not divide both widths evenly there are no whole-pixel frame borders to
    // keep, and the strip is filtered as one picture.
    if (frames <= 1 || src % frames != 0 || dst % frames != 0) return make_filter(src, dst);
    const filter one = make_filter(src / frames, dst / frames);
    filter f;
    for (int k = 0; k < frames; ++k) {
        // Two different offsets: `first` moves by the entries already stored, while `index` moves
        // by source pixels. With 3 frames in 6 pixels, the last frame's indices move by 4.
        const int shift = static_cast<int>(f.index.size());
        for (std::size_t o = 0; o < one.first.size(); ++o) {
            f.first.push_back(one.first[o] + shift);
            f.count.push_back(one.count[o]);
        }
        for (int i : one.index) f.index.push_back(i + k * (src / frames));
        f.weight.insert(f.weight.end(), one.weight.begin(), one.weight.end());
    }
    return f;
}

// Reads rows of a surface with 8-bit channels, 3 or 4 bytes a pixel, as premultiplied
// floats (r, g, b, a, each 0 to 255).
class row_reader {
public:
    // Keeps only the pointer, so the surface must outlive the reader.
    explicit row_reader(const SDL_Surface* s) : s_(s) {
        const auto* f = s->format;
        // Which byte of a pixel holds each channel (pixels are little-endian words).
        r_ = f->Rshift / 8, g_ = f->Gshift / 8, b_ = f->Bshift / 8;
        a_ = f->Amask ? f->Ashift / 8 : -1;
        bpp_ = f->BytesPerPixel;
    }
    // Says whether read() can take whole bytes straight from the pixels; scale_picture converts
    // every other surface to ARGB8888 first. A format without alpha passes, and read() then takes
    // 255 for it.
    static bool can_read(const SDL_Surface* s) {
        const auto* f = s->format;
        const bool bytes =
            f->Rshift % 8 == 0 && f->Gshift % 8 == 0 && f->Bshift % 8 == 0 && f->Ashift % 8 == 0;
        return SDL_BYTEORDER == SDL_LIL_ENDIAN && !f->palette &&
               (f->BytesPerPixel == 3 || f->BytesPerPixel == 4) && bytes && f->Rloss == 0 &&
               f->Gloss == 0 && f->Bloss == 0 && (f->Amask == 0 || f->Aloss == 0);
    }
    void read(int y, std::vector<float>& out) const {
        const auto* p = static_cast<const std::uint8_t*>(s_->pixels) +
                        static_cast<std::ptrdiff_t>(y) * s_->pitch;
        out.resize(static_cast<std::size_t>(s_->w) * 4);
        float* o = out.data();
        for (int x = 0; x < s_->w; ++x, p += bpp_, o += 4) {
            const float a = a_ >= 0 ? p[a_] : 255.0f;
            // Red 200 at alpha 128 is stored as about 100.4, its share of the final sum.
            const float k = a * (1.0f / 255.0f);
            o[0] = p[r_] * k;
            o[1] = p[g_] * k;
            o[2] = p[b_] * k;
            o[3] = a;
        }
    }

private:
    const SDL_Surface* s_;
    int r_ = 0, g_ = 0, b_ = 0, a_ = -1, bpp_ = 4;
};

void horizontal(const filter& f, const std::vector<float>& in, std::vector<float>& out) {
    const std::size_t n = f.first.size();
    out.resize(n * 4);
    const float* src = in.data();
    const int* index = f.index.data();
    const float* weight = f.weight.data();
    for (std::size_t o = 0; o < n; ++o) {
        float r = 0, g = 0, b = 0, a = 0;
        const int first = f.first[o], last = first + f.count[o];
        for (int k = first; k < last; ++k) {
            const float w = weight[k];
            const float* px = src + static_cast<std::ptrdiff_t>(index[k]) * 4;
            r += px[0] * w, g += px[1] * w, b += px[2] * w, a += px[3] * w;
        }
        float* d = &out[o * 4];
        d[0] = r, d[1] = g, d[2] = b, d[3] = a;
    }
}

// To the nearest byte (values are never negative; this is far quicker than lround).
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::min(v + 0.5f, 255.0f)); }

// Returns a new surface the caller owns, or null if it cannot be created. Each source row is
// filtered across once for the output rows that share it, then weighted into `acc`.
SDL_Surface* scale_readable(const SDL_Surface* src, int w, int h, int frames) {
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return nullptr;
    const filter fx = make_strip_filter(src->w, w, frames), fy = make_filter(src->h, h);
    const row_reader reader(src);
    // The two source rows filtered last: neighbouring output rows share their edge rows.
    std::array<int, 2> cached_row{-1, -1};
    std::array<std::vector<float>, 2> cached;
    std::vector<float> raw, acc;
    auto filtered = [&](int row) -> const std::vector<float>& {
        for (std::size_t i = 0; i < 2; ++i)
            if (cached_row[i] == row) return cached[i];
        // Source rows are asked for in rising order, so the lower number is the one no longer
        // needed. Both start at -1, below any real row, so empty slots are filled first.
        const std::size_t slot = cached_row[0] < cached_row[1] ? 0 : 1;  // the older row
        reader.read(row, raw);
        horizontal(fx, raw, cached[slot]);
        cached_row[slot] = row;
        return cached[slot];
    };
    for (int y = 0; y < h; ++y) {
        // Must be cleared for each output row, as the weighted rows are added onto it.
        acc.assign(static_cast<std::size_t>(w) * 4, 0.0f);
        const int first = fy.first[static_cast<std::size_t>(y)];
        for (int k = first; k < first + fy.count[static_cast<std::size_t>(y)]; ++k) {
            const float wy = fy.weight[static_cast<std::size_t>(k)];
            const auto& row = filtered(fy.index[static_cast<std::size_t>(k)]);
            for (std::size_t i = 0; i < acc.size(); ++i) acc[i] += row[i] * wy;
        }
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * dst->pitch);
        for (int x = 0; x < w; ++x) {
            const float* c = &acc[static_cast<std::size_t>(x) * 4];
            // An opaque red 200 averaged equally with a transparent pixel gives red 100 and alpha
            // 127.5; dividing the alpha back out restores red 200, at alpha 128.
            const std::uint8_t a = byte(c[3]);
            // Back to straight alpha: the colour is the covered pixels' colour.
            const float un = c[3] > 0 ? 255.0f / c[3] : 0.0f;
            // An alpha that rounds to 0 makes the whole pixel 0, so no stray colour stays under
            // it.
            out[x] = std::uint32_t(a) << 24 | std::uint32_t(a ? byte(c[0] * un) : 0) << 16 |
                     std::uint32_t(a ? byte(c[1] * un) : 0) << 8 | (a ? byte(c[2] * un) : 0);
        }
    }
    return dst;
}

// Whether every pixel is fully opaque, and the bounds of those that are not fully
// transparent (empty when none is).
bool all_opaque(const SDL_Surface* s, SDL_Rect& visible) {
    bool opaque = true;
    // Bounds start inside out, so the first visible pixel sets all four; x1 still at -1 afterwards
    // means there was none.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // Relies on ARGB8888, where alpha is the top byte; decode_picture passes nothing else.
            const std::uint32_t a = row[x] >> 24;
            if (a != 0xFF) opaque = false;
            if (a == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    // The bounds include both ends, hence the + 1: columns 2 to 5 are 4 wide.
    visible = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return opaque;
}

}  // namespace

// `src` stays the caller's, and the result is a new surface the caller must free; null for a
// missing or empty source, a size not above zero, or a failed conversion.
SDL_Surface* scale_picture(SDL_Surface* src, int w, int h, int frames) {
    if (!src || w <= 0 || h <= 0 || src->w <= 0 || src->h <= 0) return nullptr;
    SDL_Surface* readable = row_reader::can_read(src)
                                ? src
                                : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!readable) return nullptr;
    // Some surfaces, such as RLE-encoded ones, have usable pixels only while locked.
    const bool locked = SDL_MUSTLOCK(readable) && SDL_LockSurface(readable) == 0;
    SDL_Surface* out = scale_readable(readable, w, h, frames);
    if (locked) SDL_UnlockSurface(readable);
    if (readable != src) SDL_FreeSurface(readable);
    return out;
}

// A picture that cannot be loaded, converted or scaled comes back with a null surface; otherwise
// the caller owns it. If w or h is not above zero, both are replaced by the file's own size.
decoded_picture decode_picture(const std::string& bytes, int w, int h, int frames) {
    decoded_picture d;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return d;
    // The 1 makes SDL_image close `rw`, on failure too. `rw` reads `bytes` in place, which is
    // enough as loading ends here.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return d;
    if (w <= 0 || h <= 0) w = loaded->w, h = loaded->h;
    if (loaded->w == w && loaded->h == h)
        d.surface = loaded->format->format == SDL_PIXELFORMAT_ARGB8888
                        ? loaded
                        : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    else
        d.surface = scale_picture(loaded, w, h, frames);
    // Also frees the loaded picture when converting or scaling failed and d.surface is null.
    if (d.surface != loaded) SDL_FreeSurface(loaded);
    // The null test comes first because all_opaque reads the pixels; it also fills d.visible.
    d.opaque = d.surface && all_opaque(d.surface, d.visible);
    return d;
}

}  // namespace pikuro::sdl
