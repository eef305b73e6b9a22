#include "platform/sdl/sound_loader.hpp"

namespace pikuro::sdl {
namespace {

Mix_Chunk* decode(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

}  // namespace

sound_loader::sound_loader()
    : thread_("sounds", &decode, [](Mix_Chunk*& c) {
          if (c) Mix_FreeChunk(c);
      }) {}

Mix_Chunk* sound_loader::take(const std::string& name) {
    bool here = false;
    return thread_.take(name, here).value_or(nullptr);
}

}  // namespace pikuro::sdl
