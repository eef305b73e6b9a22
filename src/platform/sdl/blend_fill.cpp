#include "platform/sdl/blend_fill.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/sdl/locked_surface.hpp"
#include "platform/sdl/simd.hpp"

namespace pikuro::sdl {
namespace {

// v / 255 cut down to a whole number, for any v up to 255 * 255: sums that stay within 16
// bits, so that eight are made at once.
constexpr std::uint16_t div255(std::uint16_t v) {
    return static_cast<std::uint16_t>(
        static_cast<std::uint16_t>(v + 1 + static_cast<std::uint16_t>(v >> 8)) >> 8);
}

// What a fill does to each byte: keeps `rest` 255ths of it and adds its channel's share
// of the colour (`add`, four bytes: blue, green, red, and 0 for the unused byte, which keeps
// nothing).
struct fill_blend {
    std::uint16_t rest;
    std::uint32_t add;
};

#if defined(__SSE2__)
// v / 255 cut down, eight at once: the high half of v * 0x8081, shifted by 7 more (exact for
// every 16-bit v).
__m128i div255x8(__m128i v) {
    return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Sixteen bytes at a time, each loaded before it is written (`from` may be `to`); returns
// how many bytes it did.
std::ptrdiff_t blend_bytes_sse2(const std::uint8_t* from, std::uint8_t* to, std::ptrdiff_t bytes,
                                fill_blend f) {
    const auto k = static_cast<short>(f.rest);
    const __m128i keep = _mm_set_epi16(0, k, k, k, 0, k, k, k);
    const __m128i add = _mm_set1_epi32(static_cast<int>(f.add)), zero = _mm_setzero_si128();
    std::ptrdiff_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), keep));
        const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), keep));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_add_epi8(_mm_packus_epi16(lo, hi), add));
    }
    return i;
}
#endif

#if defined(PIKURO_AVX2)
// The same thirty-two bytes at a time, on processors with AVX2 (asked at run time). Within
// each half of the register the bytes are unpacked and packed again in the same order.
__attribute__((target("avx2"))) std::ptrdiff_t blend_bytes_avx2(const std::uint8_t* from,
                                                                std::uint8_t* to,
                                                                std::ptrdiff_t bytes,
                                                                fill_blend f) {
    const auto k = static_cast<short>(f.rest);
    const __m256i keep = _mm256_set_epi16(0, k, k, k, 0, k, k, k, 0, k, k, k, 0, k, k, k);
    const __m256i add = _mm256_set1_epi32(static_cast<int>(f.add));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i magic = _mm256_set1_epi16(static_cast<short>(0x8081));
    std::ptrdiff_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        // v / 255 as above, sixteen at once (written out: a helper would not be built for AVX2).
        const __m256i lo = _mm256_srli_epi16(
            _mm256_mulhi_epu16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(px, zero), keep), magic), 7);
        const __m256i hi = _mm256_srli_epi16(
            _mm256_mulhi_epu16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(px, zero), keep), magic), 7);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i),
                            _mm256_add_epi8(_mm256_packus_epi16(lo, hi), add));
    }
    return i;
}
#endif

// One row's bytes, the widest way the processor has, the rest one by one.
void blend_bytes(const std::uint8_t* from, std::uint8_t* to, std::ptrdiff_t bytes, fill_blend f) {
    std::ptrdiff_t i = 0;
#if defined(PIKURO_AVX2)
    if (has_avx2()) i = blend_bytes_avx2(from, to, bytes, f);
#endif
#if defined(__SSE2__)
    i += blend_bytes_sse2(from + i, to + i, bytes - i, f);
#endif
    const std::uint16_t keep[4] = {f.rest, f.rest, f.rest, 0};
    for (; i < bytes; ++i)
        to[i] =
            static_cast<std::uint8_t>(div255(static_cast<std::uint16_t>(from[i] * keep[i % 4])) +
                                      ((f.add >> (8 * (i % 4))) & 0xFF));
}

// The fill over `area`: from `under` when given, kept into `keep` when given.
bool blend_fill_rows(SDL_Surface* s, const SDL_Rect& area, SDL_Color c, const std::uint32_t* under,
                     std::uint32_t* keep, int pitch) {
    // Byte by byte, an RGB888 pixel is blue, green, red and an unused byte (which SDL's
    // fill leaves 0) on the little-endian machines the game runs on.
    if constexpr (std::endian::native != std::endian::little) return false;
    if (!s || s->format->format != SDL_PIXELFORMAT_RGB888) return false;
    SDL_Rect r;
    const SDL_Rect whole{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&area, &whole, &r)) return true;
    if ((under || keep) && !SDL_RectEquals(&r, &area)) return false;  // the area's own
    auto share = [&](Uint8 channel) {
        return std::uint32_t{div255(static_cast<std::uint16_t>(channel * c.a))};
    };
    const fill_blend f{static_cast<std::uint16_t>(255 - c.a),
                       share(c.b) | (share(c.g) << 8) | (share(c.r) << 16)};
    const locked_surface writable(s);
    if (!writable) return false;
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) +
                    static_cast<std::ptrdiff_t>(y) * s->pitch +
                    static_cast<std::ptrdiff_t>(r.x) * 4;
        const auto* from = under ? reinterpret_cast<const std::uint8_t*>(
                                       under + static_cast<std::ptrdiff_t>(y - r.y) * pitch)
                                 : row;
        if (keep) {
            // The row kept as it was, then blended from there while it is in the cache.
            auto* kept = keep + static_cast<std::ptrdiff_t>(y - r.y) * pitch;
            std::memcpy(kept, row, static_cast<std::size_t>(r.w) * 4);
            from = reinterpret_cast<const std::uint8_t*>(kept);
        }
        blend_bytes(from, row, static_cast<std::ptrdiff_t>(r.w) * 4, f);
    }
    return true;
}

}  // namespace

bool blend_fill(SDL_Surface* s, const SDL_Rect& area, SDL_Color c) {
    return blend_fill_over(s, area, c, nullptr, 0);
}

bool blend_fill_over(SDL_Surface* s, const SDL_Rect& area, SDL_Color c, const std::uint32_t* under,
                     int under_pitch) {
    return blend_fill_rows(s, area, c, under, nullptr, under_pitch);
}

bool blend_fill_keeping(SDL_Surface* s, const SDL_Rect& area, SDL_Color c, std::uint32_t* keep,
                        int keep_pitch) {
    return blend_fill_rows(s, area, c, nullptr, keep, keep_pitch);
}

}  // namespace pikuro::sdl
