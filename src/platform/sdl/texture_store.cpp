#include "platform/sdl/texture_store.hpp"

namespace pikuro::sdl {

const texture_store::entry* texture_store::find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.used = frame_;
    return &it->second;
}

texture_store::entry& texture_store::put(const std::string& key, SDL_Texture* texture,
                                         bool opaque) {
    entry e;
    e.texture = texture;
    e.opaque = opaque;
    e.used = frame_;
    if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &e.w, &e.h);
        e.bytes = static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h) * 4;
    }
    drop_if([&](const std::string& k) { return k == key; });
    bytes_ += e.bytes;
    auto& placed = entries_[key] = e;
    trim();
    return placed;
}

void texture_store::drop_if(const std::function<bool(const std::string&)>& drop) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (drop(it->first)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            bytes_ -= it->second.bytes;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void texture_store::trim() {
    while (bytes_ > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.used < frame_ &&
                (oldest == entries_.end() || it->second.used < oldest->second.used))
                oldest = it;
        if (oldest == entries_.end()) return;  // all in use by this frame
        if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
}

}  // namespace pikuro::sdl
