/*
 * Stretches part of a 32-bit picture row by row, and checks once against SDL itself that the
 * pixels agree. rows() turns the sizes into fixed-point steps, fills the column tables from them
 * and takes each output row through across(), which weighs source rows sideways into 16-bit sums,
 * and weigh_down(), which mixes two such sums into bytes. The AVX2, SSE2 and plain loops do the
 * same arithmetic, each going on from the column where the one before stopped. Tables and kept
 * rows are members that each rows() call fills anew, so one object cannot serve two calls at once.
 */
#include "platform/sdl/linear_stretch.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/sdl/simd.hpp"

namespace pikuro::sdl {
namespace {

constexpr int one = 128;  // a weight of the whole pixel: 7-bit fractions
// The largest size taken: shifted left by 16 in steps_of, it still fits 32 unsigned bits.
constexpr int most = 0xFFFF;

// Where SDL starts on the source and how far it steps for each output pixel (16-bit fixed
// point, the first output pixel's centre mapped as pixman maps it), and how many output
// pixels at each end lie past the source's first and last pair.
struct steps {
    int start, step, before, after;
};

// From 2 pixels to 4 the step is 32768, half a pixel, and the start -16384. The positions are then
// -16384, 16384, 49152 and 81920: the first is below 0 and counts as before; the last falls on
// source pixel 1, which has no right neighbour, and counts as after.
steps steps_of(int from, int to) {
    steps s{};
    s.step =
        static_cast<int>((static_cast<std::uint32_t>(from) << 16) / static_cast<std::uint32_t>(to));
    s.start =
        static_cast<int>((static_cast<std::int64_t>(s.step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    int at = s.start;
    for (int i = 0; i < to; ++i, at += s.step) {
        if (at < 0)
            ++s.before;
        else if (static_cast<int>(static_cast<std::uint32_t>(at) >> 16) > from - 2)
            ++s.after;
    }
    return s;
}

// The source pixel a stretched pixel starts from, and the weight of the next one.
struct tap {
    int first, frac;
};

// Past the end the last pixel is given as the second of its pair with the full weight of 128, so
// first + 1 stays inside the source and two pixels can be read for any tap. In between, the weight
// is the top 7 of the 16 fraction bits: position 49152 gives pixel 0 and 49152 >> 9 = 96, so 32
// parts of pixel 0 and 96 of pixel 1.
tap tap_at(const steps& s, int i, int to, int from) {
    if (i < s.before) return {0, 0};
    if (i >= to - s.after) return {from - 2, one};
    const int at = s.start + i * s.step;
    return {static_cast<int>(static_cast<std::uint32_t>(at) >> 16),
            static_cast<int>(static_cast<std::uint32_t>(at >> 9) & (one - 1))};
}

// Both inputs already carry a factor of 128 from the pass across, so the shift by 14 takes off two
// such factors at once, cutting and not rounding. A full byte comes back whole: 32640 (255 * 128)
// in both rows gives 32640 * 128 >> 14 = 255.
std::uint32_t weigh(std::uint16_t a, std::uint16_t b, int frac) {
    return ((static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(one - frac) +
             static_cast<std::uint32_t>(b) * static_cast<std::uint32_t>(frac)) >>
            14) &
           0xFF;
}

#if defined(PIKURO_AVX2)
// Eight output pixels at a time. Within each half of the register the words are paired,
// weighed and packed in place, which leaves the halves' pixels crossed: the last step puts
// them back in order.
__attribute__((target("avx2"))) std::ptrdiff_t weigh_down_avx2(const std::uint16_t* a,
                                                               const std::uint16_t* b, int frac,
                                                               std::uint32_t* out,
                                                               std::ptrdiff_t w) {
    // The weight of a sits in the low word and that of b in the high one, matching the words as
    // unpacklo and unpackhi interleave them. madd takes its words as signed, which holds because a
    // sum from across() is at most 32640.
    const __m256i wv = _mm256_set1_epi32(
        static_cast<int>((static_cast<unsigned>(frac) << 16) | static_cast<unsigned>(one - frac)));
    std::ptrdiff_t x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 4 * x));
        const __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 4 * x + 16));
        const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 4 * x));
        const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 4 * x + 16));
        const __m256i s0 =
            _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(a0, b0), wv), 14);
        const __m256i s1 =
            _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(a0, b0), wv), 14);
        const __m256i s2 =
            _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(a1, b1), wv), 14);
        const __m256i s3 =
            _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(a1, b1), wv), 14);
        const __m256i packed =
            _mm256_packus_epi16(_mm256_packs_epi32(s0, s1), _mm256_packs_epi32(s2, s3));
        // packed holds pixels 0 1 4 5 in its low half and 2 3 6 7 in its high half; 0xD8 swaps the
        // two middle quarters.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_permute4x64_epi64(packed, 0xD8));
    }
    return x;
}
#endif

#if defined(PIKURO_AVX2)
// Four output columns of one source row from the eight source pixels from the group's first:
// one load, the pairs picked across the register, weighed, and each pair's two halves added.
// A group whose eight pixels do not hold its pairs is weighed a column at a time.
__attribute__((target("avx2"))) void across_avx2(const std::uint32_t* src, const int* at,
                                                 const std::int32_t* pick,
                                                 const std::uint16_t* weights, const int* columns,
                                                 const std::uint16_t* column_weights,
                                                 std::uint16_t* out, std::ptrdiff_t groups) {
    const __m128i zero = _mm_setzero_si128();
    for (std::ptrdiff_t g = 0; g < groups; ++g, out += 16) {
        if (at[g] >= 0) {
            // make_groups gives a start here only where all eight pixels lie within the source
            // row.
            const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + at[g]));
            // The pairs of columns 0 and 2 go to the low half, those of 1 and 3 to the high half.
            const __m256i pairs = _mm256_permutevar8x32_epi32(
                px, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pick + 8 * g)));
            // The low 16 bits are the whole product: a byte times at most 128 is at most 32640.
            const __m256i m0 = _mm256_mullo_epi16(
                _mm256_cvtepu8_epi16(_mm256_castsi256_si128(pairs)),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 32 * g)));
            const __m256i m1 = _mm256_mullo_epi16(
                _mm256_cvtepu8_epi16(_mm256_extracti128_si256(pairs, 1)),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 32 * g + 16)));
            // Adds each column's two weighed pixels. Unpacking columns 0 and 2 with 1 and 3 inside
            // each half brings them out as 0, 1, 2, 3, which is why they were picked crossed.
            _mm256_storeu_si256(
                reinterpret_cast<__m256i*>(out),
                _mm256_add_epi16(_mm256_unpacklo_epi64(m0, m1), _mm256_unpackhi_epi64(m0, m1)));
            continue;
        }
        // Here the columns count from the row's start, not the group's, and each load reads just
        // the two pixels of one pair.
        for (std::ptrdiff_t k = 0; k < 4; k += 2) {
            const std::ptrdiff_t x = 4 * g + k;
            const __m128i p0 = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + columns[x])), zero);
            const __m128i p1 = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + columns[x + 1])), zero);
            const __m128i m0 = _mm_mullo_epi16(
                p0, _mm_loadu_si128(reinterpret_cast<const __m128i*>(column_weights + 8 * x)));
            const __m128i m1 = _mm_mullo_epi16(
                p1, _mm_loadu_si128(reinterpret_cast<const __m128i*>(column_weights + 8 * x + 8)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * k),
                             _mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1)));
        }
    }
}
#endif

// An output row from the two source rows stretched across that it lies between.
void weigh_down(const std::uint16_t* a, const std::uint16_t* b, int frac, std::uint32_t* out,
                std::ptrdiff_t w) {
    // A width of 15 gives 8 pixels to AVX2, 4 to SSE2 and 3 to the plain loop; without a pass, the
    // next one starts earlier.
    std::ptrdiff_t x = 0;
#if defined(PIKURO_AVX2)
    if (has_avx2()) x = weigh_down_avx2(a, b, frac, out, w);
#endif
#if defined(__SSE2__)
    const __m128i wv = _mm_set1_epi32(
        static_cast<int>((static_cast<unsigned>(frac) << 16) | static_cast<unsigned>(one - frac)));
    for (; x + 4 <= w; x += 4) {
        const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 4 * x));
        const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 4 * x + 8));
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4 * x));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4 * x + 8));
        const __m128i s0 = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a0, b0), wv), 14);
        const __m128i s1 = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(a0, b0), wv), 14);
        const __m128i s2 = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a1, b1), wv), 14);
        const __m128i s3 = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(a1, b1), wv), 14);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_packus_epi16(_mm_packs_epi32(s0, s1), _mm_packs_epi32(s2, s3)));
    }
#endif
    for (; x < w; ++x) {
        std::uint32_t p = 0;
        for (int c = 0; c < 4; ++c) p |= weigh(a[4 * x + c], b[4 * x + c], frac) << (8 * c);
        out[x] = p;
    }
}

}  // namespace

// Looks for the row among the two kept ones, else makes it in the slot that does not hold `keep`.
// rows() asks for the two rows of a pair in turn, each call naming the other as `keep`, so the
// second call cannot overwrite what the first returned. With rows 4 and 5 held and 5 and 6 wanted,
// 5 is found and 6 replaces 4.
const std::uint16_t* linear_stretch::across(const pixel_part& from, int row, int keep) {
    for (int s = 0; s < 2; ++s)
        if (row_of_[s] == row) return rows_[s].data();
    const int slot = row_of_[0] == keep ? 1 : 0;
    row_of_[slot] = row;
    std::uint16_t* out = rows_[slot].data();
    const std::uint32_t* src = from.pixels + static_cast<std::ptrdiff_t>(row) * from.pitch;
    const int* columns = columns_.data();
    const std::uint16_t* weights = weights_.data();
    const auto n = static_cast<std::ptrdiff_t>(columns_.size());
    std::ptrdiff_t x = 0;
#if defined(PIKURO_AVX2)
    // Empty without AVX2 or for a width under 4; the passes below then take every column.
    if (!group_at_.empty()) {
        const auto groups = static_cast<std::ptrdiff_t>(group_at_.size());
        across_avx2(src, group_at_.data(), group_pick_.data(), group_weights_.data(), columns,
                    weights, out, groups);
        x = 4 * groups;
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 2 <= n; x += 2) {
        const __m128i p0 = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + columns[x])), zero);
        const __m128i p1 = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + columns[x + 1])), zero);
        const __m128i m0 =
            _mm_mullo_epi16(p0, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * x)));
        const __m128i m1 = _mm_mullo_epi16(
            p1, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * x + 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x),
                         _mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1)));
    }
#endif
    // The table's length is even, so where SSE2 is there nothing is left for this loop.
    for (; x < n; ++x) {
        const std::uint32_t a = src[columns[x]];
        const std::uint32_t b = src[columns[x] + 1];
        // Each weight is stored four times over, once per byte of a pixel, for the vector passes;
        // one copy is enough here.
        const std::uint16_t wa = weights[8 * x], wb = weights[8 * x + 4];
        for (int c = 0; c < 4; ++c)
            out[4 * x + c] = static_cast<std::uint16_t>(((a >> (8 * c)) & 0xFF) * wa +
                                                        ((b >> (8 * c)) & 0xFF) * wb);
    }
    return out;
}

// Needs columns_ and weights_ filled first. Only whole groups of four are made, and across() takes
// the columns left over two at a time.
void linear_stretch::make_groups(int w, int from_w) {
    group_at_.clear();
    group_pick_.clear();
    group_weights_.clear();
#if defined(PIKURO_AVX2)
    if (!has_avx2()) return;
    const auto groups = static_cast<std::size_t>(w / 4);
    group_at_.resize(groups);
    group_pick_.resize(groups * 8);
    group_weights_.resize(groups * 32);
    // The pass weighs the columns as the pairs (0, 2) and (1, 3).
    constexpr std::size_t order[4] = {0, 2, 1, 3};
    for (std::size_t g = 0; g < groups; ++g) {
        const int first = columns_[4 * g];
        const int last = columns_[4 * g + 3] + 1;
        // The eight pixels must lie in the row and the last pair must end among them. From 67
        // columns to 23, the first group's pairs start at 0, 3, 6 and 9, so the last one ends at
        // pixel 10 and the group gets -1.
        group_at_[g] = first + 8 <= from_w && last - first < 8 ? first : -1;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t x = 4 * g + order[k];
            const int i = columns_[x] - first;
            group_pick_[8 * g + 2 * k] = i;
            group_pick_[8 * g + 2 * k + 1] = i + 1;
            // The weights go in the same crossed order as the picks; the two must change together.
            std::memcpy(&group_weights_[32 * g + 8 * k], &weights_[8 * x],
                        8 * sizeof(std::uint16_t));
        }
    }
#else
    (void)w;
    (void)from_w;
#endif
}

bool linear_stretch::rows(const pixel_part& from, int w, int h, const row_sink& row) {
    // Each tap needs a pair of pixels, hence at least two each way.
    if (from.w < 2 || from.h < 2 || w <= 0 || h <= 0 || from.w > most || from.h > most ||
        w > most || h > most)
        return false;
    // The columns: each output pixel's pair of source pixels and their weights, the table
    // made a whole number of pairs long (the last pixel again) for the two-at-a-time pass.
    const steps across_steps = steps_of(from.w, w), down = steps_of(from.h, h);
    // A width of 7 makes 8 entries, the last repeating column 6. out_ stays w long, so the extra
    // column is stretched but never put out.
    const auto padded = static_cast<std::size_t>((w + 1) & ~1);
    columns_.resize(padded);
    weights_.resize(padded * 8);
    for (std::size_t x = 0; x < padded; ++x) {
        const tap t = tap_at(across_steps, std::min(static_cast<int>(x), w - 1), w, from.w);
        columns_[x] = t.first;
        for (std::size_t c = 0; c < 4; ++c) {
            weights_[8 * x + c] = static_cast<std::uint16_t>(one - t.frac);
            weights_[8 * x + 4 + c] = static_cast<std::uint16_t>(t.frac);
        }
    }
    make_groups(w, from.w);
    for (auto& r : rows_) r.resize(padded * 4);
    // Rows kept from an earlier call may be another picture's or another width's; without this,
    // across() would return them as this one's.
    row_of_[0] = row_of_[1] = -1;
    out_.resize(static_cast<std::size_t>(w));

    for (int y = 0; y < h; ++y) {
        // SDL takes an output row past either end from the first or the last row alone.
        tap t = tap_at(down, y, h, from.h);
        int next = t.first + 1;
        if (y < down.before || y >= h - down.after) {
            t = {y < down.before ? 0 : from.h - 1, 0};
            // With both names the same, the two across() calls return one buffer, and no second
            // row is stretched just to get a weight of 0.
            next = t.first;
        }
        const std::uint16_t* a = across(from, t.first, next);
        const std::uint16_t* b = across(from, next, t.first);
        weigh_down(a, b, t.frac, out_.data(), w);
        row(y, out_.data());
    }
    return true;
}

bool linear_stretch::operator()(const pixel_part& from, std::uint32_t* to, int to_pitch, int w,
                                int h) {
    // Pixels between w and to_pitch are left as they were, and nothing is written when rows()
    // returns false.
    return rows(from, w, h, [&](int y, const std::uint32_t* pixels) {
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * to_pitch, pixels,
                    static_cast<std::size_t>(w) * 4);
    });
}

bool linear_stretch_is_sdls() {
    // The first call runs the comparison; later calls return its answer, and a thread arriving
    // meanwhile waits for it.
    static const bool same = [] {
        // A picture whose bytes run through their range, stretched up and down, to sizes
        // that leave output pixels past its edges and to one pixel, from a part of it.
        constexpr int pw = 67, ph = 41;
        std::vector<std::uint32_t> picture(static_cast<std::size_t>(pw) * ph);
        for (std::size_t i = 0; i < picture.size(); ++i)
            picture[i] = static_cast<std::uint32_t>(i * 2654435761u);
        struct size {
            int x, y, w, h, to_w, to_h;
        };
        // 67 to 23 columns has groups too wide for one eight-pixel load, and 2 x 2 is the smallest
        // part rows() takes. For the parts inside the picture, a stretch that took in pixels
        // around them would show as a difference.
        const size sizes[] = {{0, 0, pw, ph, 151, 97}, {0, 0, pw, ph, 23, 17},
                              {3, 5, 40, 30, 41, 29},  {1, 2, 2, 2, 9, 1},
                              {0, 0, pw, ph, 1, 3},    {7, 3, 13, 11, 131, 5}};
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), pw, ph, 32, pw * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
        if (!src) return false;
        bool ok = true;
        // One object serves all the sizes, so rows kept from one stretch are still there when the
        // next begins.
        linear_stretch stretch;
        for (const auto& s : sizes) {
            const auto n = static_cast<std::size_t>(s.to_w) * static_cast<std::size_t>(s.to_h);
            std::vector<std::uint32_t> by_sdl(n), here(n);
            // The surface lies over by_sdl's own memory: SDL writes straight into the vector, and
            // the pixels outlast the surface for the comparison.
            SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(
                by_sdl.data(), s.to_w, s.to_h, 32, s.to_w * 4, SDL_PIXELFORMAT_ARGB8888);
            const SDL_Rect part{s.x, s.y, s.w, s.h};
            // After a first failure the later stretches are skipped, but each surface is still
            // freed.
            ok = ok && dst && SDL_SoftStretchLinear(src, &part, dst, nullptr) == 0;
            if (dst) SDL_FreeSurface(dst);
            ok = ok && stretch({picture.data() + static_cast<std::ptrdiff_t>(s.y) * pw + s.x, pw,
                                s.w, s.h},
                               here.data(), s.to_w, s.to_w, s.to_h);
            ok = ok && std::memcmp(by_sdl.data(), here.data(), n * 4) == 0;
        }
        SDL_FreeSurface(src);
        return ok;
    }();
    return same;
}

}  // namespace pikuro::sdl
