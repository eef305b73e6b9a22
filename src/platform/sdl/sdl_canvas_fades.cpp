// A fade over a still screen, on the software renderer. A screen change fades the screen out
// and the next one in under a translucent fill of the whole screen, whose alpha changes at
// every frame: every pixel changes, and every frame drew the whole screen again beneath the
// fill before blending it. The canvas keeps the pixels beneath the fill from the first frame
// of the fade; while what lies beneath stays the same, each frame is that picture blended
// with the fill in one pass (blend_fill_over), into the same pixels.
#include <algorithm>
#include <cstring>

#include "platform/sdl/blend_fill.hpp"
#include "platform/sdl/locked_surface.hpp"
#include "platform/sdl/sdl_canvas.hpp"

namespace pikuro::sdl {

std::optional<SDL_Color> sdl_canvas::fade_over_all() {
    const auto items = items_of(frame_, groups_);
    if (items.empty()) return std::nullopt;
    const auto& last = items.back();
    const auto* r = std::get_if<rect_cmd>(&frame_[last.first]);
    if (!r || last.count != 1 ||
        std::any_of(groups_.begin(), groups_.end(),
                    [&](const group& g) { return g.first == last.first; }))
        return std::nullopt;
    if (std::min(r->x1, r->x2) > 0 || std::min(r->y1, r->y2) > 0 ||
        std::max(r->x1, r->x2) < virtual_width || std::max(r->y1, r->y2) < virtual_height)
        return std::nullopt;
    const SDL_Color col = to_sdl(r->c, std::clamp(r->alpha, 0.0, 1.0));
    if (col.a == 0 || col.a == 255 || !whole_output()) return std::nullopt;
    return col;
}

void sdl_canvas::keep_scene() {
    SDL_RenderFlush(renderer_);
    SDL_Surface* out = whole_output();
    if (!out) return drop_scene();
    const locked_surface readable(out);
    if (!readable) return drop_scene();
    scene_w_ = out->w;
    scene_h_ = out->h;
    scene_.resize(static_cast<std::size_t>(scene_w_) * static_cast<std::size_t>(scene_h_));
    for (int y = 0; y < scene_h_; ++y)
        std::memcpy(scene_.data() + static_cast<std::ptrdiff_t>(y) * scene_w_,
                    static_cast<const std::uint8_t*>(out->pixels) +
                        static_cast<std::ptrdiff_t>(y) * out->pitch,
                    static_cast<std::size_t>(scene_w_) * 4);
}

void sdl_canvas::drop_scene() {
    scene_w_ = scene_h_ = 0;
    if (scene_.empty() && scene_keys_.empty()) return;
    scene_ = {};  // its memory back: a whole screen's worth
    scene_keys_.clear();
}

bool sdl_canvas::fade_from_scene(SDL_Color col, const std::vector<std::string>& keys) {
    SDL_Surface* out = whole_output();
    if (scene_w_ == 0 || !out || out->w != scene_w_ || out->h != scene_h_ ||
        keys.size() != scene_keys_.size() + 1 ||
        !std::equal(scene_keys_.begin(), scene_keys_.end(), keys.begin()))
        return false;
    const auto& fill = std::get<rect_cmd>(frame_[items_of(frame_, groups_).back().first]);
    SDL_Rect px = fill_pixels(area_of(fill));
    const SDL_Rect whole{0, 0, out->w, out->h};
    if (!SDL_IntersectRect(&px, &whole, &px)) return false;
    SDL_RenderFlush(renderer_);
    return blend_fill_over(out, px, col,
                           scene_.data() + static_cast<std::ptrdiff_t>(px.y) * scene_w_ + px.x,
                           scene_w_);
}

}  // namespace pikuro::sdl
