#include "platform/sdl/sound_loader.hpp"

#include <algorithm>

namespace pikuro::sdl {
namespace {

Mix_Chunk* decode(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

}  // namespace

sound_loader::sound_loader() {
    lock_ = SDL_CreateMutex();
    changed_ = SDL_CreateCond();
    if (lock_ && changed_) thread_ = SDL_CreateThread(&sound_loader::run, "sounds", this);
}

sound_loader::~sound_loader() {
    if (thread_) {
        SDL_LockMutex(lock_);
        stopping_ = true;
        SDL_CondBroadcast(changed_);
        SDL_UnlockMutex(lock_);
        SDL_WaitThread(thread_, nullptr);
    }
    for (auto& [_, c] : done_)
        if (c) Mix_FreeChunk(c);
    if (changed_) SDL_DestroyCond(changed_);
    if (lock_) SDL_DestroyMutex(lock_);
}

int sound_loader::run(void* self) {
    static_cast<sound_loader*>(self)->work();
    return 0;
}

void sound_loader::work() {
    SDL_LockMutex(lock_);
    while (true) {
        while (queue_.empty() && !stopping_) SDL_CondWait(changed_, lock_);
        if (stopping_) break;
        job j = std::move(queue_.front());
        queue_.pop_front();
        decoding_ = j.name;
        SDL_UnlockMutex(lock_);
        Mix_Chunk* c = decode(j.bytes);
        SDL_LockMutex(lock_);
        decoding_.clear();
        done_[j.name] = c;
        SDL_CondBroadcast(changed_);
    }
    SDL_UnlockMutex(lock_);
}

bool sound_loader::asked(const std::string& name) {
    if (!thread_) return false;
    SDL_LockMutex(lock_);
    const bool found =
        decoding_ == name || done_.contains(name) ||
        std::any_of(queue_.begin(), queue_.end(), [&](const job& j) { return j.name == name; });
    SDL_UnlockMutex(lock_);
    return found;
}

void sound_loader::ask(const std::string& name, std::string bytes) {
    if (!thread_ || asked(name)) return;
    SDL_LockMutex(lock_);
    queue_.push_back({name, std::move(bytes)});
    SDL_CondBroadcast(changed_);
    SDL_UnlockMutex(lock_);
}

Mix_Chunk* sound_loader::take(const std::string& name) {
    if (!thread_) return nullptr;
    SDL_LockMutex(lock_);
    // Still queued: decoded here rather than waited for behind the others.
    if (auto q = std::find_if(queue_.begin(), queue_.end(),
                              [&](const job& j) { return j.name == name; });
        q != queue_.end()) {
        const std::string bytes = std::move(q->bytes);
        queue_.erase(q);
        SDL_UnlockMutex(lock_);
        return decode(bytes);
    }
    while (decoding_ == name) SDL_CondWait(changed_, lock_);
    Mix_Chunk* c = nullptr;
    if (auto it = done_.find(name); it != done_.end()) {
        c = it->second;
        done_.erase(it);
    }
    SDL_UnlockMutex(lock_);
    return c;
}

std::vector<std::pair<std::string, Mix_Chunk*>> sound_loader::take_ready() {
    std::vector<std::pair<std::string, Mix_Chunk*>> out;
    if (!thread_) return out;
    SDL_LockMutex(lock_);
    for (auto& d : done_) out.emplace_back(d.first, d.second);
    done_.clear();
    SDL_UnlockMutex(lock_);
    return out;
}

}  // namespace pikuro::sdl
