#pragma once
// A thread that decodes files ahead of need, so that no frame waits for a large one. The
// caller reads the files (the asset checks are not shared between threads) and keeps what
// comes out; this thread only decodes. Where threads are unavailable (a browser build
// without them), nothing is asked for and the caller decodes when it needs.
//
// `Job` is what one decoding needs (the file's bytes and how to decode them); `decode`
// turns it into a `Result`, and `let_go` frees a result that was never taken.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pikuro::sdl {

template <typename Job, typename Result>
class decoding_thread {
public:
    using decode_fn = Result (*)(const Job&);
    using let_go_fn = void (*)(Result&);

    decoding_thread(const char* name, decode_fn decode, let_go_fn let_go)
        : decode_(decode), let_go_(let_go) {
        lock_ = SDL_CreateMutex();
        changed_ = SDL_CreateCond();
        if (lock_ && changed_) thread_ = SDL_CreateThread(&decoding_thread::run, name, this);
    }
    ~decoding_thread() {
        if (thread_) {
            SDL_LockMutex(lock_);
            stopping_ = true;
            SDL_CondBroadcast(changed_);
            SDL_UnlockMutex(lock_);
            SDL_WaitThread(thread_, nullptr);
        }
        for (auto& [_, r] : done_) let_go_(r);
        if (changed_) SDL_DestroyCond(changed_);
        if (lock_) SDL_DestroyMutex(lock_);
    }
    decoding_thread(const decoding_thread&) = delete;
    decoding_thread& operator=(const decoding_thread&) = delete;

    // False where there is no thread to decode on.
    bool decodes_ahead() const { return thread_ != nullptr; }
    // Asks for `key` to be decoded from `job` (nothing if it was asked for already).
    void ask(const std::string& key, Job job) {
        if (!thread_ || asked(key)) return;
        SDL_LockMutex(lock_);
        queue_.push_back({key, std::move(job)});
        SDL_CondBroadcast(changed_);
        SDL_UnlockMutex(lock_);
    }
    // True while `key` is queued, being decoded, or decoded and not yet taken.
    bool asked(const std::string& key) {
        if (!thread_) return false;
        SDL_LockMutex(lock_);
        const bool found = decoding_ == key || done_.contains(key) || queued(key) != queue_.end();
        SDL_UnlockMutex(lock_);
        return found;
    }
    // Moves `key` to the front of the queue, if it is queued: it is needed first.
    void hurry(const std::string& key) {
        if (!thread_) return;
        SDL_LockMutex(lock_);
        if (auto q = queued(key); q != queue_.end() && q != queue_.begin()) {
            queued_job j = std::move(*q);
            queue_.erase(q);
            queue_.push_front(std::move(j));
        }
        SDL_UnlockMutex(lock_);
    }
    // What was decoded for `key`: decoded on the calling thread if it is still queued (`here`
    // tells; the two threads then share the work), waited for while it is being decoded;
    // nullopt if it was never asked for. The caller owns the result.
    std::optional<Result> take(const std::string& key, bool& here) {
        here = false;
        if (!thread_) return std::nullopt;
        SDL_LockMutex(lock_);
        if (auto q = queued(key); q != queue_.end()) {
            Job j = std::move(q->second);
            queue_.erase(q);
            SDL_UnlockMutex(lock_);
            here = true;
            return decode_(j);
        }
        while (decoding_ == key) SDL_CondWait(changed_, lock_);
        std::optional<Result> out;
        if (auto it = done_.find(key); it != done_.end()) {
            out = it->second;
            done_.erase(it);
        }
        SDL_UnlockMutex(lock_);
        return out;
    }
    // Jobs asked for and not decoded yet.
    std::size_t pending() {
        if (!thread_) return 0;
        SDL_LockMutex(lock_);
        const std::size_t n = queue_.size() + (decoding_.empty() ? 0 : 1);
        SDL_UnlockMutex(lock_);
        return n;
    }
    // Everything decoded so far and not yet taken, without waiting.
    std::vector<std::pair<std::string, Result>> take_ready() {
        std::vector<std::pair<std::string, Result>> out;
        if (!thread_) return out;
        SDL_LockMutex(lock_);
        for (auto& [key, r] : done_) out.emplace_back(key, r);
        done_.clear();
        SDL_UnlockMutex(lock_);
        return out;
    }

private:
    using queued_job = std::pair<std::string, Job>;
    typename std::deque<queued_job>::iterator queued(const std::string& key) {
        return std::find_if(queue_.begin(), queue_.end(),
                            [&](const queued_job& j) { return j.first == key; });
    }
    static int run(void* self) {
        static_cast<decoding_thread*>(self)->work();
        return 0;
    }
    void work() {
        SDL_LockMutex(lock_);
        while (true) {
            while (queue_.empty() && !stopping_) SDL_CondWait(changed_, lock_);
            if (stopping_) break;
            queued_job j = std::move(queue_.front());
            queue_.pop_front();
            decoding_ = j.first;
            SDL_UnlockMutex(lock_);
            Result r = decode_(j.second);
            SDL_LockMutex(lock_);
            decoding_.clear();
            done_[j.first] = r;
            SDL_CondBroadcast(changed_);
        }
        SDL_UnlockMutex(lock_);
    }

    decode_fn decode_;
    let_go_fn let_go_;
    SDL_mutex* lock_ = nullptr;
    SDL_cond* changed_ = nullptr;
    SDL_Thread* thread_ = nullptr;
    std::deque<queued_job> queue_;
    std::string decoding_;  // the key on the thread now ("" when none)
    std::map<std::string, Result> done_;
    bool stopping_ = false;
};

}  // namespace pikuro::sdl
