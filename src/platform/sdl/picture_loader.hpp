#pragma once
#include <SDL.h>

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/picture_scale.hpp"

namespace pikuro::sdl {

// Decodes pictures ahead of need on a thread of its own, so that no frame waits for a large
// one (a background takes longer to decode than a frame lasts). The caller reads the files
// (the asset checks are not shared between threads) and makes the textures; this thread
// only decodes. Where threads are unavailable (a browser build without them), nothing is
// asked for and every picture is decoded when it is first drawn.
class picture_loader {
public:
    picture_loader();
    ~picture_loader();
    picture_loader(const picture_loader&) = delete;
    picture_loader& operator=(const picture_loader&) = delete;

    // False where there is no thread to decode on.
    bool decodes_ahead() const { return thread_ != nullptr; }
    // Asks for `key` to be decoded as decode_picture(bytes, w, h, frames) would.
    void ask(const std::string& key, std::string bytes, int w, int h, int frames);
    bool asked(const std::string& key);
    // The picture decoded for `key`: decoded on the calling thread if it is still queued
    // (`here` tells), waited for while it is being decoded; nullopt if it was never asked
    // for. The caller owns the surface.
    std::optional<decoded_picture> take(const std::string& key, bool& here);
    // Pictures asked for and not decoded yet.
    std::size_t pending();
    // Every picture decoded so far and not yet taken, without waiting.
    std::vector<std::pair<std::string, decoded_picture>> take_ready();

private:
    struct job {
        std::string key, bytes;
        int w = 0, h = 0, frames = 1;
    };
    static int run(void* self);
    void work();

    SDL_mutex* lock_ = nullptr;
    SDL_cond* changed_ = nullptr;
    SDL_Thread* thread_ = nullptr;
    std::deque<job> queue_;
    std::string decoding_;  // the key on the thread now ("" when none)
    std::map<std::string, decoded_picture> done_;
    bool stopping_ = false;
};

}  // namespace pikuro::sdl
