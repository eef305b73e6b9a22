/*
 * Gives the decoding thread its two functions: one decodes bytes into a chunk, the other frees a
 * chunk.
 */
#include "platform/sdl/sound_loader.hpp"

namespace pikuro::sdl {
Mix_Chunk* sound_loader::decode(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close the stream, even on failure.
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

sound_loader::sound_loader(decode_fn decode)
    : thread_("sounds", decode, [](Mix_Chunk*& c) {
          if (c) Mix_FreeChunk(c);
      }) {}

}  // namespace pikuro::sdl
