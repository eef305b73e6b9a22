#pragma once

namespace pikuro::sdl {

// Makes every large block of memory (a decoded picture or sound, from a quarter megabyte up)
// a mapping of its own, given back to the system when it is freed. The C library otherwise
// raises that size after the first large block is freed and keeps the later ones in its
// heaps, one per thread: what the loaders' threads decoded stays resident after the textures
// and sounds made from it are gone. Does nothing where the C library is another.
void give_back_large_blocks();

}  // namespace pikuro::sdl
