#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pikuro::sdl {

// Decodes sounds into mixer chunks on a thread of its own, ahead of their first play: a
// sound of a few seconds takes longer to decode than a frame lasts. The caller reads the
// files (the asset checks are not shared between threads); this thread only decodes. Where
// threads are unavailable (a browser build without them), nothing is asked for and every
// sound is decoded when it is first played.
class sound_loader {
public:
    sound_loader();
    ~sound_loader();
    sound_loader(const sound_loader&) = delete;
    sound_loader& operator=(const sound_loader&) = delete;

    // False where there is no thread to decode on.
    bool decodes_ahead() const { return thread_ != nullptr; }
    // Asks for `name` to be decoded from the file's `bytes`.
    void ask(const std::string& name, std::string bytes);
    // True while `name` is queued, being decoded or decoded and not yet taken.
    bool asked(const std::string& name);
    // The chunk decoded for `name`, waited for if it is still being decoded (null if it was
    // never asked for or could not be decoded). The caller owns the chunk.
    Mix_Chunk* take(const std::string& name);
    // Every chunk decoded so far and not yet taken, without waiting (failures are null).
    std::vector<std::pair<std::string, Mix_Chunk*>> take_ready();

private:
    struct job {
        std::string name, bytes;
    };
    static int run(void* self);
    void work();

    SDL_mutex* lock_ = nullptr;
    SDL_cond* changed_ = nullptr;
    SDL_Thread* thread_ = nullptr;
    std::deque<job> queue_;
    std::string decoding_;  // the name on the thread now ("" when none)
    std::map<std::string, Mix_Chunk*> done_;
    bool stopping_ = false;
};

}  // namespace pikuro::sdl
