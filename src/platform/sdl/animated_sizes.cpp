/*
 * Notices pictures whose drawn size differs from the frame before, by keeping a short record per
 * picture that count() rolls forward as frames advance.
 */
#include "platform/sdl/animated_sizes.hpp"

#include <algorithm>

namespace pikuro::sdl {

void animated_sizes::count(const std::string& name, pixel_size size) {
    // Asked before the record is touched, as the steps below overwrite the sizes it compares with.
    const bool changes = would_change(name, size);
    auto& d = drawn_[name];
    if (changes) d.changed = frame_;
    if (d.frame != frame_) {
        // Sizes carry over only from the frame just before: drawn in 7 and next in 9, a picture
        // has nothing to compare with.
        d.before = d.frame + 1 == frame_ ? std::move(d.now) : std::vector<pixel_size>{};
        d.now.clear();
        d.frame = frame_;
    }
    if (std::find(d.now.begin(), d.now.end(), size) == d.now.end()) d.now.push_back(size);
}

bool animated_sizes::would_change(const std::string& name, pixel_size size) const {
    if (animating(name)) return true;
    const auto it = drawn_.find(name);
    if (it == drawn_.end()) return false;
    const auto& d = it->second;
    const auto& before = d.frame == frame_       ? d.before
                         : d.frame + 1 == frame_ ? d.now
                                                 : std::vector<pixel_size>{};
    return !before.empty() && std::find(before.begin(), before.end(), size) == before.end();
}

bool animated_sizes::animating(const std::string& name) const {
    const auto it = drawn_.find(name);
    // Zero means no change recorded; without this test the first 30 frames would count as
    // animating.
    return it != drawn_.end() && it->second.changed > 0 &&
           frame_ - it->second.changed < settled_after;
}

}  // namespace pikuro::sdl
