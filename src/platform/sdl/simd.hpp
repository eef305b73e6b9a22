#pragma once
// The vector instructions the canvas's own pixel loops use: SSE2, which every x86-64
// processor has, and AVX2 in functions built for it (the target attribute), chosen at run
// time where the processor has it. Elsewhere (the browser's build) the loops run plain.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PIKURO_AVX2 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pikuro::sdl {

#if defined(PIKURO_AVX2)
inline bool has_avx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#endif

}  // namespace pikuro::sdl
