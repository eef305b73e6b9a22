#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace pikuro::sdl {

// The canvas's textures by name, each sampled linearly where it is scaled, within a budget
// of bytes: when a new texture would go over
// it, the textures used longest ago go first, except those the frame being drawn has used
// (the current screen's) and those kept for what can soon be shown, which always stay.
class texture_store {
public:
    struct entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;     // in texture pixels
        bool opaque = false;  // every pixel fully opaque
        // The bounds of the texture's pixels that are not fully transparent, where known.
        std::optional<SDL_Rect> visible;
        std::size_t bytes = 0;
        std::uint64_t used = 0;  // the frame that last drew it
        double x = 0, y = 0;     // where a composed picture's top left goes, virtual pixels
        // A picture kept in memory too (to be faded by rewriting the texture), and the
        // alpha its texture holds it at now (-1: not written yet).
        SDL_Surface* pixels = nullptr;
        mutable int faded_to = -1;
        bool kept = false;  // among those keep() names
    };

    explicit texture_store(std::size_t budget_bytes) : budget_(budget_bytes) {}
    ~texture_store() { clear(); }
    texture_store(const texture_store&) = delete;
    texture_store& operator=(const texture_store&) = delete;

    // A new frame starts: what it uses is kept from now on.
    void next_frame() { ++frame_; }
    // The entry under `key`, marked as used by this frame; nullptr when there is none.
    const entry* find(const std::string& key);
    // Whether `key` has an entry (without marking it used).
    bool has(const std::string& key) const { return entries_.contains(key); }
    // Keeps `texture` (and `pixels`, if any: the store owns both) under `key`, replacing any
    // entry there, then lets go of the textures used longest ago while the total is over
    // the budget.
    entry& put(const std::string& key, SDL_Texture* texture, bool opaque,
               SDL_Surface* pixels = nullptr);
    // The textures under `keys` stay however long ago they were used, and outside the
    // budget, until the next call names others (the groups drawn ahead, composed for an
    // overlay that may open).
    void keep(std::set<std::string> keys);
    // Lets go of every texture whose key `drop` selects.
    void drop_if(const std::function<bool(const std::string&)>& drop);
    void clear() {
        drop_if([](const std::string&) { return true; });
    }

    std::size_t bytes() const { return bytes_; }
    std::size_t count() const { return entries_.size(); }
    std::size_t budget() const { return budget_; }
    // A new budget, kept from the next texture put on.
    void set_budget(std::size_t budget_bytes) { budget_ = budget_bytes; }

private:
    void trim();
    using entries = std::unordered_map<std::string, entry>;
    // Lets go of the entry and its bytes; the next entry.
    entries::iterator erase(entries::iterator it);
    static void release(entry& e);

    entries entries_;
    std::set<std::string> kept_;
    std::size_t budget_, bytes_ = 0, kept_bytes_ = 0;
    std::uint64_t frame_ = 1;
};

}  // namespace pikuro::sdl
