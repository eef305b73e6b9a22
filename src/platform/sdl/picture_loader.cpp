/*
 * Gives the decoding thread its two picture operations, decode_picture for a job and
 * SDL_FreeSurface for a result; each queued job owns its bytes.
 */
#include "platform/sdl/picture_loader.hpp"

namespace pikuro::sdl {

picture_loader::picture_loader()
    : thread_(
          "pictures", [](const job& j) { return decode_picture(j.bytes, j.w, j.h, j.frames); },
          [](decoded_picture& d) { SDL_FreeSurface(d.surface); }) {}

void picture_loader::ask(const std::string& key, std::string bytes, int w, int h, int frames) {
    thread_.ask(key, job{std::move(bytes), w, h, frames});
}

}  // namespace pikuro::sdl
