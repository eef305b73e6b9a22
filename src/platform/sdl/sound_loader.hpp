#pragma once
#include <SDL_mixer.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/decoding_thread.hpp"

namespace pikuro::sdl {

// Decodes sounds into mixer chunks on a thread of its own (decoding_thread.hpp), ahead of
// their first play: a sound of a few seconds takes longer to decode than a frame lasts.
class sound_loader {
public:
    using decode_fn = Mix_Chunk* (*)(const std::string& bytes);
    // Decodes a sound file's bytes into a chunk of the mixer's format (null on failure).
    static Mix_Chunk* decode(const std::string& bytes);

    // `decode`: how a file's bytes become a chunk (the tests hold it back at will).
    explicit sound_loader(decode_fn decode = &sound_loader::decode);

    // False where there is no thread to decode on.
    bool decodes_ahead() const { return thread_.decodes_ahead(); }
    // Asks for `name` to be decoded from the file's `bytes`.
    void ask(const std::string& name, std::string bytes) { thread_.ask(name, std::move(bytes)); }
    // True while `name` is queued, being decoded or decoded and not yet taken.
    bool asked(const std::string& name) { return thread_.asked(name); }
    // Puts `name` first among the sounds still queued: a play waits for it.
    void hurry(const std::string& name) { thread_.hurry(name); }
    // Every chunk decoded so far and not yet taken, without waiting (failures are null).
    std::vector<std::pair<std::string, Mix_Chunk*>> take_ready() { return thread_.take_ready(); }

private:
    decoding_thread<std::string, Mix_Chunk*> thread_;
};

}  // namespace pikuro::sdl
