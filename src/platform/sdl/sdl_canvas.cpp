#include "platform/sdl/sdl_canvas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/sdl/blend_fill.hpp"

namespace pikuro::sdl {

SDL_Color to_sdl(colour c, double alpha) {
    auto byte = [](double v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
}

double output_density(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return std::max(1.0, std::min(w / virtual_width, h / virtual_height));
}

sdl_canvas::sdl_canvas(SDL_Renderer* renderer, const manifest& assets, double density,
                       std::size_t budget_bytes)
    : renderer_(renderer), assets_(assets), density_(std::max(1.0, density)), store_(budget_bytes) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_))
        output_format_ = SDL_GetWindowPixelFormat(window);
}

sdl_canvas::~sdl_canvas() {
    store_.clear();
    for (auto& [_, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

void sdl_canvas::begin_frame() {
    frame_.clear();
    groups_.clear();
    grouping_ = false;
}

void sdl_canvas::draw(const draw_cmd& cmd) {
    frame_.push_back(cmd);
    if (grouping_) ++groups_.back().count;
}

void sdl_canvas::begin_group() {
    if (grouping_) return;
    grouping_ = true;
    groups_.push_back({frame_.size(), 0});
}

void sdl_canvas::end_group() {
    grouping_ = false;
    if (!groups_.empty() && groups_.back().count == 0) groups_.pop_back();
}

void sdl_canvas::end_frame() {
    end_group();
    if (overlay) overlay(*this);
    // What lies beneath the last cover of the whole screen is not seen: it goes.
    bool covered = false;
    adopt_decoded();
    if (const std::size_t from = first_visible(covered); from > 0) {
        // ...but it may show when the cover lifts (a fade): it is decoded meanwhile.
        for (std::size_t i = 0; i < from; ++i)
            if (const auto spec = spec_of(frame_[i])) decode_ahead(*spec);
        frame_.erase(frame_.begin(), frame_.begin() + static_cast<std::ptrdiff_t>(from));
        std::erase_if(groups_, [&](const group& g) { return g.first < from; });
        for (auto& g : groups_) g.first -= from;
    }
    presented_ = frame_ != last_ || groups_ != last_groups_;
    if (!presented_) {
        warm_a_font();
        return;
    }
    store_.next_frame();
    ++frame_count_;
    note_sizes();
    decode_missing_together();
    auto keys = software_ ? item_keys(items_of(frame_, groups_)) : std::vector<std::string>{};
    std::vector<SDL_Rect> extents;
    if (!(can_draw_changes() && draw_changes(covered, keys, extents))) render_frame(covered);
    SDL_RenderPresent(renderer_);
    last_keys_ = std::move(keys);
    last_extents_ = std::move(extents);
    last_ = frame_;
    last_groups_ = groups_;
    kept_ = true;
    SDL_GetRendererOutputSize(renderer_, &kept_w_, &kept_h_);
}

void sdl_canvas::redraw_whole() {
    if (!kept_) return;
    frame_ = last_;
    groups_ = last_groups_;
    bool covered = false;
    first_visible(covered);
    render_frame(covered);
    SDL_RenderPresent(renderer_);
}

bool sdl_canvas::can_draw_changes() {
    if (!software_ || !kept_) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != kept_w_ || h != kept_h_) return false;
    // Pictures and texts are made at the density: an output that scales them by another
    // factor stretches every copy, and a stretch cut to a place samples apart from a whole one.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    constexpr double same = 1e-4;
    return std::abs(sx - density_) < same && std::abs(sy - density_) < same;
}

void sdl_canvas::set_density(double density) {
    density = std::max(1.0, density);
    if (density == density_) return;
    density_ = density;
    for (auto& [_, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    warmed_.clear();
    // Pictures do not depend on the density; everything made for the output does.
    store_.drop_if([](const std::string& key) { return !is_picture_key(key); });
    invalidate();
}

std::size_t sdl_canvas::first_visible(bool& covered) {
    // From the end: what lies beneath the last cover is neither drawn nor decoded now.
    covered = false;
    std::size_t g = groups_.size();
    for (std::size_t i = frame_.size(); i-- > 0;) {
        while (g > 0 && groups_[g - 1].first > i) --g;
        if (g > 0 && groups_[g - 1].first + groups_[g - 1].count > i) continue;  // in a group
        bool covers = false;
        if (const auto* r = std::get_if<rect_cmd>(&frame_[i])) {
            covers = r->alpha >= 1 && std::min(r->x1, r->x2) <= 0 && std::min(r->y1, r->y2) <= 0 &&
                     std::max(r->x1, r->x2) >= virtual_width &&
                     std::max(r->y1, r->y2) >= virtual_height;
        } else if (const auto* b = std::get_if<background_cmd>(&frame_[i])) {
            const auto* p = background(b->name);
            covers = p && p->texture && p->opaque;
        }
        if (covers) {
            covered = true;
            return i;
        }
    }
    return 0;
}

bool sdl_canvas::has_borders() const {
    SDL_Rect view;
    int ow = 0, oh = 0;
    SDL_RenderGetViewport(renderer_, &view);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return view.x != 0 || view.y != 0 || std::lround(view.w * sx) != ow ||
           std::lround(view.h * sy) != oh;
}

void sdl_canvas::render_frame(bool covered) {
    // A cover of the whole virtual screen makes the clear needless, unless the output has
    // borders around the virtual screen.
    if (!covered || has_borders()) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    for (const auto& it : items_of(frame_, groups_)) render_item(it);
}

void sdl_canvas::render_item(const item& it) {
    const auto g = std::find_if(groups_.begin(), groups_.end(),
                                [&](const group& gr) { return gr.first == it.first; });
    if (g != groups_.end())
        render_group(*g);
    else
        render(frame_[it.first]);
}

void sdl_canvas::missing(const std::string& what) {
    if (reported_.insert(what).second) SDL_Log("missing asset: %s", what.c_str());
}

std::array<SDL_FPoint, 4> sdl_canvas::corners_at(double left, double top, double w, double h,
                                                 double cx, double cy, double angle) const {
    const double a = -angle * std::numbers::pi / 180.0;  // counter-clockwise on a y-down screen
    const double ca = std::cos(a), sa = std::sin(a);
    const double px[4] = {left, left + w, left + w, left};
    const double py[4] = {top, top, top + h, top + h};
    std::array<SDL_FPoint, 4> at;
    for (std::size_t i = 0; i < 4; ++i) {
        const double dx = px[i] - cx, dy = py[i] - cy;
        at[i] = {static_cast<float>(cx + dx * ca - dy * sa),
                 static_cast<float>(cy + dx * sa + dy * ca)};
        if (to_.baking) at[i] = {at[i].x * to_.scale - to_.x, at[i].y * to_.scale - to_.y};
    }
    return at;
}

void sdl_canvas::quad(SDL_Texture* tex, const SDL_FRect& uv, double left, double top, double w,
                      double h, double cx, double cy, double angle, const corners& colours,
                      double alpha) {
    const float u[4] = {uv.x, uv.x + uv.w, uv.x + uv.w, uv.x};
    const float v[4] = {uv.y, uv.y, uv.y + uv.h, uv.y + uv.h};
    const auto at = corners_at(left, top, w, h, cx, cy, angle);
    SDL_Vertex vert[4];
    for (std::size_t i = 0; i < 4; ++i) {
        vert[i].position = at[i];
        vert[i].color = to_sdl(colours[i], alpha);
        vert[i].tex_coord = {u[i], v[i]};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, vert, 4, indices, 6);
}

SDL_Texture* sdl_canvas::bake(int w, int h, const frame_of_reference& at, bool blended,
                              const std::function<void()>& paint) {
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    to_ = at;
    to_.baking = true;
    paint();
    to_ = {};
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target);
    if (!read) return nullptr;
    // Blending onto a transparent start leaves colours multiplied by their coverage; undo
    // that so the texture blends onto the screen as the draws would have.
    for (auto& p : pixels) {
        if (!blended) break;
        const Uint32 a = p >> 24;
        if (a == 0 || a == 255) continue;
        auto un = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (tex) SDL_UpdateTexture(tex, nullptr, pixels.data(), w * 4);
    return tex;
}

void sdl_canvas::render_rect(const rect_cmd& r) {
    const double alpha = std::clamp(r.alpha, 0.0, 1.0);
    if (to_.baking) {
        quad(nullptr, SDL_FRect{0, 0, 1, 1}, std::min(r.x1, r.x2), std::min(r.y1, r.y2),
             std::abs(r.x2 - r.x1), std::abs(r.y2 - r.y1), 0, 0, 0, flat(r.c), alpha);
        return;
    }
    // A plain fill: far cheaper than two triangles on the software renderer (the splash's
    // black cover is the whole screen).
    const SDL_Color col = to_sdl(r.c, alpha);
    const SDL_FRect area{
        static_cast<float>(std::min(r.x1, r.x2)), static_cast<float>(std::min(r.y1, r.y2)),
        static_cast<float>(std::abs(r.x2 - r.x1)), static_cast<float>(std::abs(r.y2 - r.y1))};
    if (col.a > 0 && col.a < 255 && blend_in_place(area, col)) return;
    SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool sdl_canvas::blend_in_place(const SDL_FRect& area, SDL_Color col) {
    // The software renderer blends a fill a pixel at a time (about 2 ms for a fade over the
    // whole screen): the same blend is made here in the window's pixels, once what is
    // queued before it has been drawn. Only where the output is the window's surface (in
    // the one format blend_fill knows), whole, with no cut and no borders; elsewhere the
    // renderer fills.
    if (!software_ || to_.baking || SDL_GetRenderTarget(renderer_) ||
        SDL_RenderIsClipEnabled(renderer_) || has_borders())
        return false;
    SDL_RenderFlush(renderer_);
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* out = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!out) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // The output pixels the renderer would fill: its scaled corner and size, cut to whole
    // pixels toward zero.
    const SDL_Rect px{static_cast<int>(area.x * sx), static_cast<int>(area.y * sy),
                      std::max(static_cast<int>(area.w * sx), 1),
                      std::max(static_cast<int>(area.h * sy), 1)};
    return blend_fill(out, px, col);
}

void sdl_canvas::render_round_rect(const round_rect_cmd& r) {
    const double x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
    const double y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2);
    const double rx = std::min(r.rx, (x2 - x1) / 2), ry = std::min(r.ry, (y2 - y1) / 2);
    const SDL_Color col = to_sdl(r.c, std::clamp(r.alpha, 0.0, 1.0));
    std::vector<SDL_Vertex> v;
    const float cx = static_cast<float>((x1 + x2) / 2), cy = static_cast<float>((y1 + y2) / 2);
    v.push_back({{cx, cy}, col, {0, 0}});
    const double centres[4][2] = {
        {x2 - rx, y1 + ry}, {x1 + rx, y1 + ry}, {x1 + rx, y2 - ry}, {x2 - rx, y2 - ry}};
    constexpr int steps = 10;
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= steps; ++i) {
            const double a = (q * 90.0 + i * 90.0 / steps) * std::numbers::pi / 180.0;
            v.push_back({{static_cast<float>(centres[q][0] + rx * std::cos(a)),
                          static_cast<float>(centres[q][1] - ry * std::sin(a))},
                         col,
                         {0, 0}});
        }
    std::vector<int> idx;
    const int n = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= n; ++i) idx.insert(idx.end(), {0, i, i % n + 1});
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void sdl_canvas::render(const draw_cmd& cmd) {
    std::visit(
        [this](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, background_cmd>) {
                render_background(c);
            } else if constexpr (std::is_same_v<T, sprite_cmd>) {
                render_sprite(c);
            } else if constexpr (std::is_same_v<T, text_cmd>) {
                render_text(c);
            } else if constexpr (std::is_same_v<T, rect_cmd>) {
                render_rect(c);
            } else if constexpr (std::is_same_v<T, round_rect_cmd>) {
                render_round_rect(c);
            } else if constexpr (std::is_same_v<T, line_cmd>) {
                const SDL_Color col = to_sdl(c.c, std::clamp(c.alpha, 0.0, 1.0));
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
                SDL_RenderDrawLineF(renderer_, static_cast<float>(c.x1), static_cast<float>(c.y1),
                                    static_cast<float>(c.x2), static_cast<float>(c.y2));
            }
        },
        cmd);
}

}  // namespace pikuro::sdl
