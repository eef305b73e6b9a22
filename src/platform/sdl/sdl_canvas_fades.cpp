// A fade over a still screen, on the software renderer. A screen change fades the screen out
// and the next one in under a translucent fill of the whole screen, whose alpha changes at
// every frame: every pixel changes, and every frame drew the whole screen again beneath the
// fill before blending it. The canvas keeps the pixels beneath the fill from the first frame
// of the fade (the output's own, where the last frame drew just what lies beneath). While what lies
// beneath stays the same, each frame is that picture blended with the fill in one pass
// (blend_fill_over), into the same pixels; where part of it moves (the menu's notes), only the
// places that changed are drawn again, and taken into the picture, before it is blended. What is
// drawn over the fade (an ad's banner) is drawn over it again at every frame.
#include <algorithm>
#include <cstring>

#include "platform/sdl/blend_fill.hpp"
#include "platform/sdl/locked_surface.hpp"
#include "platform/sdl/presenter.hpp"
#include "platform/sdl/sdl_canvas.hpp"

namespace pikuro::sdl {

std::optional<sdl_canvas::fade_fill> sdl_canvas::fade_over_all() {
    const auto items = items_of(frame_, groups_);
    // The last fill of the whole screen: a lone rectangle, not part of a group.
    for (std::size_t i = items.size(); i-- > 0;) {
        const auto& it = items[i];
        const auto* r = std::get_if<rect_cmd>(&frame_[it.first]);
        if (!r || !lone(it) || !covers_screen(*r)) continue;
        const SDL_Color col = to_sdl(r->c, std::clamp(r->alpha, 0.0, 1.0));
        if (col.a == 0 || col.a == 255 || !whole_output()) return std::nullopt;
        return fade_fill{i, it.first, col};
    }
    return std::nullopt;
}

void sdl_canvas::keep_scene() {
    SDL_RenderFlush(renderer_);
    SDL_Surface* out = whole_output();
    if (!out) return drop_scene();
    room_for_scene(out);
    const locked_surface readable(out);
    if (!readable) return drop_scene();
    take_into_scene(out, {0, 0, scene_w_, scene_h_});
}

bool sdl_canvas::keep_beneath_fill(const item& it) {
    // A translucent fill over all of the output: each row kept, then blended, in one pass.
    const auto* r = std::get_if<rect_cmd>(&frame_[it.first]);
    if (!r || !lone(it) || !covers_screen(*r)) return false;
    const SDL_Color col = to_sdl(r->c, std::clamp(r->alpha, 0.0, 1.0));
    SDL_Surface* out = col.a > 0 && col.a < 255 ? whole_output() : nullptr;
    if (!out) return false;
    const SDL_Rect px = fill_pixels(area_of(*r)), whole{0, 0, out->w, out->h};
    if (!SDL_RectEquals(&px, &whole) || out->format->format != SDL_PIXELFORMAT_RGB888) return false;
    SDL_RenderFlush(renderer_);
    room_for_scene(out);
    return blend_fill_keeping(out, px, col, scene_.get(), scene_w_);
}

void sdl_canvas::room_for_scene(const SDL_Surface* out) {
    scene_w_ = out->w;
    scene_h_ = out->h;
    const std::size_t n = static_cast<std::size_t>(scene_w_) * static_cast<std::size_t>(scene_h_);
    if (scene_room_ < n) {
        scene_.reset();
        scene_.reset(new std::uint32_t[n]);  // not cleared: every pixel is written next
        scene_room_ = n;
    }
}

void sdl_canvas::take_into_scene(const SDL_Surface* out, const SDL_Rect& px) {
    for (int y = px.y; y < px.y + px.h; ++y)
        std::memcpy(scene_.get() + static_cast<std::ptrdiff_t>(y) * scene_w_ + px.x,
                    static_cast<const std::uint8_t*>(out->pixels) +
                        static_cast<std::ptrdiff_t>(y) * out->pitch +
                        static_cast<std::ptrdiff_t>(px.x) * 4,
                    static_cast<std::size_t>(px.w) * 4);
}

void sdl_canvas::drop_scene() {
    scene_w_ = scene_h_ = 0;
    scene_use_ = scene_use::none;
    scene_keys_.clear();
}

void sdl_canvas::note_scene_kept() {
    // A whole screen's worth of memory: back after some seconds without a picture in it
    // (a fade and the still picture of the screen it leads to come within that).
    constexpr int idle_frames = 300;
    if (scene_use_ != scene_use::none)
        scene_idle_ = 0;
    else if (scene_ && ++scene_idle_ >= idle_frames)
        scene_.reset(), scene_room_ = 0;
}

void sdl_canvas::kept_beneath(const fade_fill& fade, const std::vector<std::string>& keys) {
    if (scene_w_ == 0) return drop_scene();
    scene_use_ = scene_use::fade;
    scene_keys_.assign(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(fade.item));
    scene_fill_at_ = fade.cmd;
}

bool sdl_canvas::fade_from_scene(const fade_fill& fade, const std::vector<std::string>& keys) {
    SDL_Surface* out = whole_output();
    if (scene_use_ != scene_use::fade || scene_w_ == 0 || !out || out->w != scene_w_ ||
        out->h != scene_h_ || keys.size() <= fade.item || fade.item != scene_keys_.size() ||
        !std::equal(scene_keys_.begin(), scene_keys_.end(), keys.begin()))
        return false;
    const auto& fill = std::get<rect_cmd>(frame_[fade.cmd]);
    SDL_Rect px = fill_pixels(area_of(fill));
    const SDL_Rect whole{0, 0, out->w, out->h};
    if (!SDL_IntersectRect(&px, &whole, &px)) return false;
    SDL_RenderFlush(renderer_);
    if (!blend_fill_over(out, px, fade.col,
                         scene_.get() + static_cast<std::ptrdiff_t>(px.y) * scene_w_ + px.x,
                         scene_w_))
        return false;
    draw_over_fade(fade);
    return true;
}

void sdl_canvas::draw_over_fade(const fade_fill& fade) {
    const auto items = items_of(frame_, groups_);
    for (std::size_t i = fade.item + 1; i < items.size(); ++i) render_item(items[i]);
    scene_fill_at_ = fade.cmd;
}

bool sdl_canvas::fade_over_last(const fade_fill& fade, const std::vector<std::string>& keys) {
    // The fade's first frame over a screen that stood: the output still shows the last
    // frame, whose draws were exactly those beneath the fade now. Its pixels are the
    // picture to keep, without drawing them again.
    if (!whole_output() || !can_draw_changes() || last_keys_.size() != fade.item ||
        keys.size() <= fade.item || !std::equal(last_keys_.begin(), last_keys_.end(), keys.begin()))
        return false;
    if (keep_beneath_fill(items_of(frame_, groups_)[fade.item])) {
        kept_beneath(fade, keys);
        draw_over_fade(fade);
        return true;
    }
    keep_scene();
    kept_beneath(fade, keys);
    return fade_from_scene(fade, keys);
}

bool sdl_canvas::fade_over_changes(const fade_fill& fade, bool covered,
                                   std::vector<std::string>& keys, std::vector<SDL_Rect>& extents) {
    SDL_Surface* out = whole_output();
    // The last frame was such a fade too, over the picture kept.
    if (scene_use_ != scene_use::fade || scene_w_ == 0 || !out || out->w != scene_w_ ||
        out->h != scene_h_ || !can_draw_changes() || scene_fill_at_ >= last_.size() ||
        last_keys_.size() <= scene_keys_.size() ||
        !std::equal(scene_keys_.begin(), scene_keys_.end(), last_keys_.begin()))
        return false;
    // The places that changed beneath both fades: the draws of this frame and the last one
    // before their fills, drawn into the window (over the faded picture, within each place).
    auto cut = [](auto& v, std::size_t at) {
        auto tail = std::vector(v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
        v.resize(at);
        return tail;
    };
    auto cut_groups = [](std::vector<group>& g, std::size_t at) {
        std::vector<group> tail;
        std::erase_if(g, [&](const group& x) {
            if (x.first < at) return false;
            tail.push_back(x);
            return true;
        });
        return tail;
    };
    auto frame_tail = cut(frame_, fade.cmd), last_tail = cut(last_, scene_fill_at_);
    auto keys_tail = cut(keys, fade.item), last_keys_tail = cut(last_keys_, scene_keys_.size());
    auto groups_tail = cut_groups(groups_, fade.cmd),
         last_groups_tail = cut_groups(last_groups_, scene_fill_at_);
    last_extents_.clear();  // measured again
    const bool drawn = draw_changes(covered, keys, extents);
    auto join = [](auto& v, const auto& tail) { v.insert(v.end(), tail.begin(), tail.end()); };
    join(frame_, frame_tail);
    join(last_, last_tail);
    join(keys, keys_tail);
    join(last_keys_, last_keys_tail);
    join(groups_, groups_tail);
    join(last_groups_, last_groups_tail);
    extents.clear();
    if (!drawn) return false;
    // Those places' pixels go into the picture beneath the fade, exactly those the renderer's
    // clip let each place's draws change.
    SDL_RenderFlush(renderer_);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const SDL_Rect view = output_viewport(renderer_), whole{0, 0, out->w, out->h};
    {
        const locked_surface readable(out);
        if (!readable) return false;
        for (const auto& r : places_drawn_)
            if (SDL_Rect px = place_pixels(r, view, sx, sy); SDL_IntersectRect(&px, &whole, &px))
                take_into_scene(out, px);
    }
    scene_keys_.assign(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(fade.item));
    return fade_from_scene(fade, keys);
}

}  // namespace pikuro::sdl
