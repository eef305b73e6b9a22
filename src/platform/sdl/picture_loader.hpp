#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/decoding_thread.hpp"
#include "platform/sdl/picture_scale.hpp"

namespace pikuro::sdl {

// Decodes pictures ahead of need on a thread of its own (decoding_thread.hpp), so that no
// frame waits for a large one (a background takes longer to decode than a frame lasts).
class picture_loader {
public:
    picture_loader();

    // False where there is no thread to decode on.
    bool decodes_ahead() const { return thread_.decodes_ahead(); }
    // Asks for `key` to be decoded as decode_picture(bytes, w, h, frames) would.
    void ask(const std::string& key, std::string bytes, int w, int h, int frames);
    bool asked(const std::string& key) { return thread_.asked(key); }
    // The picture decoded for `key`: decoded on the calling thread if it is still queued
    // (`here` tells), waited for while it is being decoded; nullopt if it was never asked
    // for. The caller owns the surface.
    std::optional<decoded_picture> take(const std::string& key, bool& here) {
        return thread_.take(key, here);
    }
    // Pictures asked for and not decoded yet.
    std::size_t pending() { return thread_.pending(); }
    // Every picture decoded so far and not yet taken, without waiting.
    std::vector<std::pair<std::string, decoded_picture>> take_ready() {
        return thread_.take_ready();
    }

private:
    struct job {
        std::string bytes;
        int w = 0, h = 0, frames = 1;
    };
    decoding_thread<job, decoded_picture> thread_;
};

}  // namespace pikuro::sdl
