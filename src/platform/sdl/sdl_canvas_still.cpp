// The still draws beneath the moving ones, on the software renderer. Where hearts fall over
// a screen that stays (the result's tile, glow, badge and texts), every place they leave or
// reach was drawn again from the background up, a dozen draws for each heart. When the same
// draws have stayed beneath all that moves for some frames, the canvas draws one frame whole
// and keeps the picture of those beneath (the same picture a fade keeps). Each later place
// is that picture's pixels copied, with only the draws from the first that moves drawn over
// them. The picture goes as soon as a draw beneath it changes; one that went soon after it
// was made makes the canvas wait longer before it keeps another.
#include <algorithm>
#include <cstring>

#include "platform/sdl/locked_surface.hpp"
#include "platform/sdl/presenter.hpp"
#include "platform/sdl/sdl_canvas.hpp"

namespace pikuro::sdl {
namespace {

// Fewer than this many still draws beneath (the background and one more) are not worth a
// picture: a place copied from it costs what drawing them costs.
constexpr std::size_t least_beneath = 2;
// A picture that lasts fewer frames than this did not pay for the frame drawn whole.
constexpr int paid_for = 30;
constexpr int first_wait = 6, longest_wait = 240;

std::size_t same_at_start(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const auto n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

}  // namespace

std::size_t sdl_canvas::still_beneath(const std::vector<std::string>& keys) const {
    SDL_Surface* out = shows_->surface(renderer_);
    if (scene_use_ != scene_use::still || scene_w_ == 0 || !out || out->w != scene_w_ ||
        out->h != scene_h_ || scene_keys_.size() >= keys.size() ||
        !std::equal(scene_keys_.begin(), scene_keys_.end(), keys.begin()))
        return 0;
    return scene_keys_.size();
}

std::optional<std::size_t> sdl_canvas::still_to_keep(const std::vector<std::string>& keys) {
    if (still_run_ < still_wait_ || still_at_ < least_beneath || still_at_ >= keys.size() ||
        !whole_output() || !can_draw_changes())
        return std::nullopt;
    return still_at_;
}

void sdl_canvas::kept_still(std::size_t beneath, const std::vector<std::string>& keys) {
    if (scene_w_ == 0) return drop_scene();
    scene_use_ = scene_use::still;
    scene_keys_.assign(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(beneath));
    scene_age_ = 0;
}

void sdl_canvas::note_still(const std::vector<std::string>& keys, bool used, bool in_places) {
    if (used) {
        ++scene_age_;
    } else if (scene_use_ == scene_use::still) {
        // Kept, but no longer what lies beneath.
        still_wait_ = scene_age_ < paid_for ? std::min(still_wait_ * 2, longest_wait) : first_wait;
        drop_scene();
    }
    // How many draws at the start of the list stayed as they were, and for how many frames
    // drawn in places: a frame drawn whole (a fade, a new screen) starts the count again.
    const std::size_t same = same_at_start(keys, last_keys_);
    if (!in_places) {
        still_at_ = same;
        still_run_ = 0;
    } else if (same == still_at_) {
        ++still_run_;
    } else {
        still_at_ = same;
        still_run_ = 1;
    }
}

void sdl_canvas::restore_place(const SDL_Rect& r) {
    SDL_RenderFlush(renderer_);
    SDL_Surface* out = shows_->surface(renderer_);
    if (!out) return;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const SDL_Rect whole{0, 0, out->w, out->h};
    SDL_Rect px = place_pixels(r, output_viewport(renderer_), sx, sy);
    if (!SDL_IntersectRect(&px, &whole, &px)) return;
    const locked_surface writable(out);
    if (!writable) return;
    for (int y = px.y; y < px.y + px.h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(out->pixels) +
                        static_cast<std::ptrdiff_t>(y) * out->pitch +
                        static_cast<std::ptrdiff_t>(px.x) * 4,
                    scene_.get() + static_cast<std::ptrdiff_t>(y) * scene_w_ + px.x,
                    static_cast<std::size_t>(px.w) * 4);
}

}  // namespace pikuro::sdl
