/*
 * Blends rows of 32-bit pixels in steps of decreasing width: each row goes first to the AVX2 code
 * where the processor has it, then to the SSE2 loop, and what is left over to the one-pixel
 * version. All of them must give the same bytes, since which one handles a pixel depends on its
 * place in the row and on the machine. A self-test runs the whole routine beside SDL's blitter on
 * generated pixels and remembers the answer, so that a caller can ask before treating the two as
 * interchangeable.
 */
#include "platform/sdl/blend_copy.hpp"

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/sdl/simd.hpp"

namespace pikuro::sdl {
namespace {

std::uint32_t blend_pixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    // These two cases change the result, not just the speed: the shift divides by 256, not 255, so
    // the general sum would turn an opaque 200 into 200 * 255 >> 8 = 199, and darken the output
    // under a clear pixel likewise.
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        const std::uint32_t k = shift == 24 ? 255 : a;
        // With a = 128, a colour byte of 200 over 100 gives 100 + 49 = 149. The two products add
        // up to at most 255 * 255, so the sum stays below 256 and never carries into the next
        // channel.
        out |= (((sc * k) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Four pixels: the general blend (a pixel's bytes in 16-bit words: blue, green, red, alpha),
// then the transparent ones kept and the opaque ones copied.
__m128i blend4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_srli_epi32(s, 24);
    // Alphas are at most 255, so the signed saturation of this pack leaves them as they are.
    const __m128i a16 = _mm_packs_epi32(alpha, alpha);  // a0 a1 a2 a3 a0 a1 a2 a3 (16-bit)
    // Spread: pixel i's alpha into the four words of that pixel.
    const __m128i a_lo = _mm_unpacklo_epi16(a16, a16);   // a0 a0 a1 a1 a2 a2 a3 a3
    const __m128i a01 = _mm_unpacklo_epi32(a_lo, a_lo);  // a0 a0 a0 a0 a1 a1 a1 a1
    const __m128i a23 = _mm_unpackhi_epi32(a_lo, a_lo);  // a2 a2 a2 a2 a3 a3 a3 a3
    // The arguments run from the highest word down, so the 255s land in each pixel's alpha word.
    // They replace the alpha there as the source's factor only; the output's factor below stays
    // 255 - a in all four words.
    const __m128i alpha_word = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colour_words = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i k01 = _mm_or_si128(_mm_and_si128(a01, colour_words), alpha_word);
    const __m128i k23 = _mm_or_si128(_mm_and_si128(a23, colour_words), alpha_word);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i s01 = _mm_unpacklo_epi8(s, zero), s23 = _mm_unpackhi_epi8(s, zero);
    const __m128i d01 = _mm_unpacklo_epi8(d, zero), d23 = _mm_unpackhi_epi8(d, zero);
    // A product reaches 255 * 255 = 65025, which fits 16 bits only as an unsigned number: the
    // shift has to be the logical one, as an arithmetic shift would take large products for
    // negative.
    const __m128i r01 =
        _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s01, k01), 8),
                      _mm_srli_epi16(_mm_mullo_epi16(d01, _mm_sub_epi16(full, a01)), 8));
    const __m128i r23 =
        _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s23, k23), 8),
                      _mm_srli_epi16(_mm_mullo_epi16(d23, _mm_sub_epi16(full, a23)), 8));
    const __m128i mixed = _mm_packus_epi16(r01, r23);
    // Whole-pixel masks: a group may mix clear, opaque and partly transparent pixels, and each
    // must come out as blend_pixel() would give it.
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i picked = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, picked));
}
#endif

#if defined(PIKURO_AVX2)
// Eight pixels at a time where the processor has AVX2 (asked at run time): blend4's steps,
// each of which keeps to its half of the register, on both halves at once.
__attribute__((target("avx2"))) int blend_row_avx2(const std::uint32_t* s, std::uint32_t* d,
                                                   int w) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full_alpha = _mm256_set1_epi32(255);
    const __m256i alpha_word =
        _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i colour_words =
        _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    const __m256i full = _mm256_set1_epi16(255);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        const __m256i alpha = _mm256_srli_epi32(sp, 24);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        // All 32 mask bits set read as -1 in an int. The output is not even loaded for such a
        // group, nor for a fully opaque one.
        if (_mm256_movemask_epi8(clear) == -1) continue;  // eight transparent pixels
        auto* at = reinterpret_cast<__m256i*>(d + x);
        const __m256i opaque = _mm256_cmpeq_epi32(alpha, full_alpha);
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(at, sp);
            continue;
        }
        const __m256i dp = _mm256_loadu_si256(at);
        const __m256i a16 = _mm256_packs_epi32(alpha, alpha);
        const __m256i a_lo = _mm256_unpacklo_epi16(a16, a16);
        const __m256i a01 = _mm256_unpacklo_epi32(a_lo, a_lo);
        const __m256i a23 = _mm256_unpackhi_epi32(a_lo, a_lo);
        const __m256i k01 = _mm256_or_si256(_mm256_and_si256(a01, colour_words), alpha_word);
        const __m256i k23 = _mm256_or_si256(_mm256_and_si256(a23, colour_words), alpha_word);
        const __m256i s01 = _mm256_unpacklo_epi8(sp, zero), s23 = _mm256_unpackhi_epi8(sp, zero);
        const __m256i d01 = _mm256_unpacklo_epi8(dp, zero), d23 = _mm256_unpackhi_epi8(dp, zero);
        const __m256i r01 = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(s01, k01), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(d01, _mm256_sub_epi16(full, a01)), 8));
        const __m256i r23 = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(s23, k23), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(d23, _mm256_sub_epi16(full, a23)), 8));
        const __m256i mixed = _mm256_packus_epi16(r01, r23);
        const __m256i picked =
            _mm256_or_si256(_mm256_and_si256(opaque, sp), _mm256_andnot_si256(opaque, mixed));
        _mm256_storeu_si256(
            at, _mm256_or_si256(_mm256_and_si256(clear, dp), _mm256_andnot_si256(clear, picked)));
    }
    // The number of pixels done, a multiple of 8, from which the caller carries on.
    return x;
}
#endif

}  // namespace

void blend_copy(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch, int w,
                int h) {
    for (int y = 0; y < h; ++y) {
        // The pitches count pixels, not bytes, and the product is made in ptrdiff_t so that a
        // large picture does not overflow an int.
        const std::uint32_t* s = src + static_cast<std::ptrdiff_t>(y) * src_pitch;
        std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(y) * dst_pitch;
        // x runs on through all the stages: with both instruction sets, a row of 15 pixels is done
        // as 8, then 4, then 3 singly.
        int x = 0;
#if defined(PIKURO_AVX2)
        if (has_avx2()) x = blend_row_avx2(s, d, w);
#endif
#if defined(__SSE2__)
        for (; x + 4 <= w; x += 4) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            const __m128i alpha = _mm_srli_epi32(sp, 24);
            const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
            if (clear == 0xFFFF) continue;  // four transparent pixels: nothing changes
            auto* at = reinterpret_cast<__m128i*>(d + x);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
                _mm_storeu_si128(at, sp);
                continue;
            }
            _mm_storeu_si128(at, blend4(sp, _mm_loadu_si128(at)));
        }
#endif
        for (; x < w; ++x) d[x] = blend_pixel(s[x], d[x]);
    }
}

bool blend_copy_is_sdls() {
    // Worked out at the first call and kept for the rest of the run, a failure to create a surface
    // included.
    static const bool same = [] {
        // Every alpha over every kind of output byte: 256 alphas times 67 pictures' worth of
        // colour, onto outputs whose bytes run through their range.
        constexpr int w = 259, h = 67;  // and three over, for the end of a row
        constexpr auto n = static_cast<std::size_t>(w) * h;
        std::vector<std::uint32_t> src(n), out(n);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto c = static_cast<std::uint32_t>(y * 3 + x * 7);
                // The column sets the alpha, so each row runs through 0 to 255 and then 0, 1 and 2
                // again.
                src[y * w + x] =
                    (static_cast<std::uint32_t>(x & 0xFF) << 24) | ((c * 37) & 0xFFFFFF);
                out[y * w + x] = (c * 2654435761u) & 0xFFFFFFFF;
            }
        // The surface uses the vector's memory in place, so the vector has to outlive it. SDL
        // takes its pitch in bytes, hence w * 4, where blend_copy() below takes w.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        if (!s) return false;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        bool ok = true;
        for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
            // Both copies start from the same output pixels. blend_copy() is not told the format,
            // so one result has to match SDL's for both, the top byte that RGB888 leaves unused
            // included.
            std::vector<std::uint32_t> by_sdl = out, here = out;
            SDL_Surface* d =
                SDL_CreateRGBSurfaceWithFormatFrom(by_sdl.data(), w, h, 32, w * 4, format);
            ok = ok && d && SDL_BlitSurface(s, nullptr, d, nullptr) == 0;
            // Freeing the surface leaves the pixels in by_sdl, which are compared afterwards.
            if (d) SDL_FreeSurface(d);
            blend_copy(src.data(), w, here.data(), w, w, h);
            ok = ok && by_sdl == here;
        }
        SDL_FreeSurface(s);
        return ok;
    }();
    return same;
}

}  // namespace pikuro::sdl
