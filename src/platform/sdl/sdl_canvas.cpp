#include "platform/sdl/sdl_canvas.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/asset_files.hpp"

namespace pikuro::sdl {
namespace {

SDL_Color to_sdl(color c, double alpha) {
    auto byte = [](double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
}

color lerp(color a, color b, double t) {
    return {static_cast<float>(a.r + (b.r - a.r) * t), static_cast<float>(a.g + (b.g - a.g) * t),
            static_cast<float>(a.b + (b.b - a.b) * t)};
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (true) {
        auto nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

sdl_canvas::sdl_canvas(SDL_Renderer* renderer, const manifest& assets, double text_density)
    : renderer_(renderer), assets_(assets), density_(std::max(1.0, text_density)) {}

sdl_canvas::~sdl_canvas() {
    for (auto& [_, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [_, l] : lines_)
        if (l.texture) SDL_DestroyTexture(l.texture);
    for (auto& [_, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

void sdl_canvas::begin_frame() { frame_.clear(); }

void sdl_canvas::draw(const draw_cmd& cmd) { frame_.push_back(cmd); }

void sdl_canvas::end_frame() {
    if (overlay) overlay(*this);
    presented_ = frame_ != last_;
    if (!presented_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const auto& cmd : frame_) render(cmd);
    SDL_RenderPresent(renderer_);
    last_ = frame_;
}

void sdl_canvas::missing(const std::string& what) {
    if (reported_.insert(what).second) SDL_Log("missing asset: %s", what.c_str());
}

SDL_Texture* sdl_canvas::texture(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    SDL_Texture* tex = nullptr;
    if (const auto* info = assets_.sprite(name)) {
        if (SDL_RWops* rw = open_asset(info->file)) {
            tex = IMG_LoadTexture_RW(renderer_, rw, 1);
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
    }
    if (!tex) missing(name);
    textures_[name] = tex;
    return tex;
}

TTF_Font* sdl_canvas::font(const std::string& name) {
    auto it = fonts_.find(name);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (const auto* info = assets_.font(name))
        if (SDL_RWops* rw = open_asset(info->file))
            f = TTF_OpenFontRW(rw, 1, static_cast<int>(std::lround(info->pixel_size * density_)));
    if (!f) missing(name);
    fonts_[name] = f;
    return f;
}

const sdl_canvas::text_line& sdl_canvas::line(const std::string& font_name, const std::string& text) {
    auto key = std::make_pair(font_name, text);
    auto it = lines_.find(key);
    if (it != lines_.end()) return it->second;
    text_line l;
    if (TTF_Font* f = font(font_name)) {
        if (text.empty()) {
            l.h = TTF_FontLineSkip(f);
        } else if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            l.texture = SDL_CreateTextureFromSurface(renderer_, s);
            l.w = s->w;
            l.h = std::max(s->h, TTF_FontLineSkip(f));
            SDL_FreeSurface(s);
            if (l.texture) SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
            ++rasterised_;
        }
    }
    return lines_[key] = l;
}

void sdl_canvas::quad(SDL_Texture* tex, const SDL_FRect& uv, double left, double top, double w,
                      double h, double cx, double cy, double angle, const corners& colours,
                      double alpha) {
    const double a = -angle * std::numbers::pi / 180.0;  // counter-clockwise on a y-down screen
    const double ca = std::cos(a), sa = std::sin(a);
    const double px[4] = {left, left + w, left + w, left};
    const double py[4] = {top, top, top + h, top + h};
    const float u[4] = {uv.x, uv.x + uv.w, uv.x + uv.w, uv.x};
    const float v[4] = {uv.y, uv.y, uv.y + uv.h, uv.y + uv.h};
    SDL_Vertex vert[4];
    for (int i = 0; i < 4; ++i) {
        const double dx = px[i] - cx, dy = py[i] - cy;
        vert[i].position = {static_cast<float>(cx + dx * ca - dy * sa),
                            static_cast<float>(cy + dx * sa + dy * ca)};
        vert[i].color = to_sdl(colours[static_cast<std::size_t>(i)], alpha);
        vert[i].tex_coord = {u[i], v[i]};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, vert, 4, indices, 6);
}

void sdl_canvas::render_sprite(const sprite_cmd& s) {
    const auto* info = assets_.sprite(s.name);
    SDL_Texture* tex = info ? texture(s.name) : nullptr;
    if (!info || !tex) {
        missing(s.name);
        return;
    }
    const int frames = std::max(1, info->frames);
    const int f = ((s.frame % frames) + frames) % frames;
    SDL_FRect uv{static_cast<float>(f) / frames, 0, 1.0f / frames, 1};
    double w = info->width * s.xscale, h = info->height * s.yscale;
    // A negative scale mirrors the picture about its centre.
    if (w < 0) uv.x += uv.w, uv.w = -uv.w, w = -w;
    if (h < 0) uv.y += uv.h, uv.h = -uv.h, h = -h;
    quad(tex, uv, s.x - w / 2, s.y - h / 2, w, h, s.x, s.y, s.rotation, s.colors,
         std::clamp(s.alpha, 0.0, 1.0));
}

void sdl_canvas::render_text(const text_cmd& t) {
    const auto lines = split_lines(t.text);
    std::vector<const text_line*> rendered;
    double block = 0;
    for (const auto& l : lines) {
        rendered.push_back(&line(t.font, l));
        block += rendered.back()->h / density_ * t.yscale;
    }
    double top = t.y;
    if (t.v == valign::middle) top -= block / 2;
    if (t.v == valign::bottom) top -= block;
    const auto& c = t.colors;
    double y = top;
    for (const auto* l : rendered) {
        const double w = l->w / density_ * t.xscale, h = l->h / density_ * t.yscale;
        double left = t.x;
        if (t.h == halign::center) left -= w / 2;
        if (t.h == halign::right) left -= w;
        if (l->texture) {
            // The gradient runs over the whole block, so each line takes its own slice of it.
            const double t0 = block > 0 ? (y - top) / block : 0, t1 = block > 0 ? (y + h - top) / block : 1;
            const corners slice{lerp(c[0], c[3], t0), lerp(c[1], c[2], t0), lerp(c[1], c[2], t1),
                                lerp(c[0], c[3], t1)};
            quad(l->texture, SDL_FRect{0, 0, 1, 1}, left, y, w, h, t.x, t.y, t.angle, slice,
                 std::clamp(t.alpha, 0.0, 1.0));
        }
        y += h;
    }
}

void sdl_canvas::render_round_rect(const round_rect_cmd& r) {
    const double x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
    const double y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2);
    const double rx = std::min(r.rx, (x2 - x1) / 2), ry = std::min(r.ry, (y2 - y1) / 2);
    const SDL_Color col = to_sdl(r.c, std::clamp(r.alpha, 0.0, 1.0));
    std::vector<SDL_Vertex> v;
    const float cx = static_cast<float>((x1 + x2) / 2), cy = static_cast<float>((y1 + y2) / 2);
    v.push_back({{cx, cy}, col, {0, 0}});
    const double centres[4][2] = {{x2 - rx, y1 + ry}, {x1 + rx, y1 + ry}, {x1 + rx, y2 - ry}, {x2 - rx, y2 - ry}};
    constexpr int steps = 10;
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= steps; ++i) {
            const double a = (q * 90.0 + i * 90.0 / steps) * std::numbers::pi / 180.0;
            v.push_back({{static_cast<float>(centres[q][0] + rx * std::cos(a)),
                          static_cast<float>(centres[q][1] - ry * std::sin(a))},
                         col, {0, 0}});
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
                if (SDL_Texture* tex = texture(c.name)) {
                    SDL_FRect dst{0, 0, static_cast<float>(virtual_width), static_cast<float>(virtual_height)};
                    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
                }
            } else if constexpr (std::is_same_v<T, sprite_cmd>) {
                render_sprite(c);
            } else if constexpr (std::is_same_v<T, text_cmd>) {
                render_text(c);
            } else if constexpr (std::is_same_v<T, rect_cmd>) {
                quad(nullptr, SDL_FRect{0, 0, 1, 1}, std::min(c.x1, c.x2), std::min(c.y1, c.y2),
                     std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1), 0, 0, 0, flat(c.c),
                     std::clamp(c.alpha, 0.0, 1.0));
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
