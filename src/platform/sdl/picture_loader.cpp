#include "platform/sdl/picture_loader.hpp"

#include <algorithm>

namespace pikuro::sdl {

picture_loader::picture_loader() {
    lock_ = SDL_CreateMutex();
    changed_ = SDL_CreateCond();
    if (lock_ && changed_) thread_ = SDL_CreateThread(&picture_loader::run, "pictures", this);
}

picture_loader::~picture_loader() {
    if (thread_) {
        SDL_LockMutex(lock_);
        stopping_ = true;
        SDL_CondBroadcast(changed_);
        SDL_UnlockMutex(lock_);
        SDL_WaitThread(thread_, nullptr);
    }
    for (auto& [_, d] : done_) SDL_FreeSurface(d.surface);
    if (changed_) SDL_DestroyCond(changed_);
    if (lock_) SDL_DestroyMutex(lock_);
}

int picture_loader::run(void* self) {
    static_cast<picture_loader*>(self)->work();
    return 0;
}

void picture_loader::work() {
    SDL_LockMutex(lock_);
    while (true) {
        while (queue_.empty() && !stopping_) SDL_CondWait(changed_, lock_);
        if (stopping_) break;
        job j = std::move(queue_.front());
        queue_.pop_front();
        decoding_ = j.key;
        SDL_UnlockMutex(lock_);
        decoded_picture d = decode_picture(j.bytes, j.w, j.h, j.frames);
        SDL_LockMutex(lock_);
        decoding_.clear();
        done_[j.key] = d;
        SDL_CondBroadcast(changed_);
    }
    SDL_UnlockMutex(lock_);
}

bool picture_loader::asked(const std::string& key) {
    if (!thread_) return false;
    SDL_LockMutex(lock_);
    const bool found =
        decoding_ == key || done_.contains(key) ||
        std::any_of(queue_.begin(), queue_.end(), [&](const job& j) { return j.key == key; });
    SDL_UnlockMutex(lock_);
    return found;
}

void picture_loader::ask(const std::string& key, std::string bytes, int w, int h, int frames) {
    if (!thread_ || asked(key)) return;
    SDL_LockMutex(lock_);
    queue_.push_back({key, std::move(bytes), w, h, frames});
    SDL_CondBroadcast(changed_);
    SDL_UnlockMutex(lock_);
}

std::optional<decoded_picture> picture_loader::take(const std::string& key, bool& here) {
    here = false;
    if (!thread_) return std::nullopt;
    SDL_LockMutex(lock_);
    // One still in the queue is decoded here and now: the two threads share a frame's work.
    if (auto q =
            std::find_if(queue_.begin(), queue_.end(), [&](const job& j) { return j.key == key; });
        q != queue_.end()) {
        job j = std::move(*q);
        queue_.erase(q);
        SDL_UnlockMutex(lock_);
        here = true;
        return decode_picture(j.bytes, j.w, j.h, j.frames);
    }
    while (decoding_ == key) SDL_CondWait(changed_, lock_);
    std::optional<decoded_picture> out;
    if (auto it = done_.find(key); it != done_.end()) {
        out = it->second;
        done_.erase(it);
    }
    SDL_UnlockMutex(lock_);
    return out;
}

std::size_t picture_loader::pending() {
    if (!thread_) return 0;
    SDL_LockMutex(lock_);
    const std::size_t n = queue_.size() + (decoding_.empty() ? 0 : 1);
    SDL_UnlockMutex(lock_);
    return n;
}

std::vector<std::pair<std::string, decoded_picture>> picture_loader::take_ready() {
    std::vector<std::pair<std::string, decoded_picture>> out;
    if (!thread_) return out;
    SDL_LockMutex(lock_);
    for (auto& [key, d] : done_) out.emplace_back(key, d);
    done_.clear();
    SDL_UnlockMutex(lock_);
    return out;
}

}  // namespace pikuro::sdl
