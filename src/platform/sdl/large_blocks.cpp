#include "platform/sdl/large_blocks.hpp"

#include <cstdlib>  // names the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pikuro::sdl {

void give_back_large_blocks() {
#if defined(__GLIBC__)
    // Set once, the size stays: the library no longer raises it.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace pikuro::sdl
