#include "platform/sdl/texture_store.hpp"

namespace pikuro::sdl {

const texture_store::entry* texture_store::find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.used = frame_;
    return &it->second;
}

void texture_store::keep(std::set<std::string> keys) {
    kept_bytes_ = 0;
    for (auto& [key, e] : entries_) {
        e.kept = keys.contains(key);
        if (e.kept) kept_bytes_ += e.bytes;
    }
    kept_ = std::move(keys);
}

texture_store::entries::iterator texture_store::erase(entries::iterator it) {
    release(it->second);
    bytes_ -= it->second.bytes;
    if (it->second.kept) kept_bytes_ -= it->second.bytes;
    return entries_.erase(it);
}

void texture_store::release(entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.pixels) SDL_FreeSurface(e.pixels);
}

texture_store::entry& texture_store::put(const std::string& key, SDL_Texture* texture, bool opaque,
                                         SDL_Surface* pixels) {
    entry e;
    e.texture = texture;
    e.opaque = opaque;
    e.used = frame_;
    e.pixels = pixels;
    e.kept = kept_.contains(key);
    if (texture) {
        // Sampled linearly wherever it is scaled: set on each of the canvas's textures, as
        // the hint for all would reach the window's own texture too (on X11 SDL may present
        // through one, and a linear one costs more there on every frame).
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_QueryTexture(texture, nullptr, nullptr, &e.w, &e.h);
        e.bytes = static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h) * 4;
    }
    if (pixels)
        e.bytes += static_cast<std::size_t>(pixels->h) * static_cast<std::size_t>(pixels->pitch);
    if (auto old = entries_.find(key); old != entries_.end()) erase(old);
    bytes_ += e.bytes;
    if (e.kept) kept_bytes_ += e.bytes;
    auto& placed = entries_[key] = e;
    trim();
    return placed;
}

void texture_store::drop_if(const std::function<bool(const std::string&)>& drop) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (drop(it->first)) {
            it = erase(it);
        } else {
            ++it;
        }
    }
}

void texture_store::trim() {
    // What keep() names stays, and outside the budget: the budget is for what the frames
    // draw, and those few textures wait for an overlay that may open.
    while (bytes_ - kept_bytes_ > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.used < frame_ && !it->second.kept &&
                (oldest == entries_.end() || it->second.used < oldest->second.used))
                oldest = it;
        if (oldest == entries_.end()) return;  // all in use by this frame
        erase(oldest);
    }
}

}  // namespace pikuro::sdl
