// Each kind of draw of the SDL canvas: pictures and backgrounds from the picture cache, texts
// and groups from the text cache, fills, rounded boxes and lines; beneath them quad(), one
// textured quad with a colour per corner, and bake(), drawing into a texture of its own.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

#include "platform/sdl/blend_copy.hpp"
#include "platform/sdl/blend_fill.hpp"
#include "platform/sdl/readable_texture.hpp"
#include "platform/sdl/sdl_canvas.hpp"

namespace pikuro::sdl {
bool sdl_canvas::covers_screen(const rect_cmd& r) {
    return std::min(r.x1, r.x2) <= 0 && std::min(r.y1, r.y2) <= 0 &&
           std::max(r.x1, r.x2) >= virtual_width && std::max(r.y1, r.y2) >= virtual_height;
}

bool sdl_canvas::lone(const item& it) const {
    return it.count == 1 && std::none_of(groups_.begin(), groups_.end(),
                                         [&](const group& g) { return g.first == it.first; });
}

SDL_FRect sdl_canvas::area_of(const rect_cmd& r) {
    return {static_cast<float>(std::min(r.x1, r.x2)), static_cast<float>(std::min(r.y1, r.y2)),
            static_cast<float>(std::abs(r.x2 - r.x1)), static_cast<float>(std::abs(r.y2 - r.y1))};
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
                      double alpha, const std::optional<SDL_Rect>& visible) {
    const float u[4] = {uv.x, uv.x + uv.w, uv.x + uv.w, uv.x};
    const float v[4] = {uv.y, uv.y, uv.y + uv.h, uv.y + uv.h};
    const auto at = corners_at(left, top, w, h, cx, cy, angle);
    SDL_Vertex vert[4];
    for (std::size_t i = 0; i < 4; ++i) {
        vert[i].position = at[i];
        vert[i].color = to_sdl(colours[i], alpha);
        vert[i].tex_coord = {u[i], v[i]};
    }
    if (tex && (draw_upright(tex, vert) || draw_turned(tex, vert, visible))) return;
    by_renderer();
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, vert, 4, indices, 6);
}

void sdl_canvas::by_renderer() {
    if (!to_.pixels) return;
    SDL_UpdateTexture(to_.target, nullptr, to_.pixels, to_.w * 4);
    to_.pixels = nullptr;
}

SDL_Texture* sdl_canvas::bake(int w, int h, const frame_of_reference& at, bool blended,
                              const std::function<void()>& paint) {
    // The renderer draws into the target while it is set: its viewport, scale and clip are
    // the texture's, which every draw asks of it, whoever draws.
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_SetRenderTarget(renderer_, target);
    to_ = at;
    to_.baking = true;
    // On the software renderer the canvas's own copies draw into the pixels here, as SDL's
    // blitter would into the texture (it blends a pixel at a time, and a group of outline
    // copies of a title is some forty copies); the first draw that only the renderer makes
    // takes what is drawn so far into the texture, and the renderer draws on from there.
    // Where the canvas leaves every copy to SDL, SDL draws from the start.
    const bool in_memory = software_ && shows_->surface(renderer_) && blend_copy_is_sdls();
    if (in_memory) {
        to_.pixels = pixels.data();  // transparent black, as the clear below leaves it
        to_.w = w, to_.h = h, to_.target = target;
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
    paint();
    const bool drawn_here = to_.pixels != nullptr;
    to_ = {};
    const bool read =
        drawn_here || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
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
    // Streaming on the software renderer, whose textures the canvas reads (draw_upright).
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                          software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (tex) SDL_UpdateTexture(tex, nullptr, pixels.data(), w * 4);
    return tex;
}

const texture_store::entry* sdl_canvas::background_picture(const background_cmd& b) {
    const auto spec = pictures_.background_spec(b.name);
    if (shown_background_ != spec.key()) backgrounds_.insert(shown_background_ = spec.key());
    const auto* scaled = b.name == on_black_ ? on_black(b, false) : nullptr;
    return scaled ? scaled : pictures_.picture(spec);
}

void sdl_canvas::render_background(const background_cmd& b) {
    const auto* scaled = background_picture(b);
    if (!scaled || !scaled->texture) return;
    SDL_SetTextureBlendMode(scaled->texture,
                            scaled->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    copy_whole(scaled->texture,
               {0, 0, static_cast<float>(virtual_width), static_cast<float>(virtual_height)});
}

void sdl_canvas::render_sprite(const sprite_cmd& s) {
    const auto* info = assets_.sprite(s.name);
    const auto size = pictures_.size_of(s);
    if (!info || size.w <= 0 || size.h <= 0) {
        if (!info) pictures_.missing(s.name);
        return;
    }
    if (s.alpha <= 0) {
        // Not seen yet, but about to fade in: decoded meanwhile.
        pictures_.decode_ahead(pictures_.sprite_spec(s, sizes_.would_change(s.name, size)));
        return;
    }
    const auto spec = pictures_.sprite_spec(s, sizes_.animating(s.name));
    const auto* pic = pictures_.picture(spec);
    if (!pic || !pic->texture) return;
    double alpha = std::clamp(s.alpha, 0.0, 1.0);
    if (spec.fades) pictures_.set_fade(*pic, alpha), alpha = 1;
    const int frames = std::max(1, info->frames);
    const int f = ((s.frame % frames) + frames) % frames;
    SDL_FRect uv{static_cast<float>(f) / frames, 0, 1.0f / frames, 1};
    double w = info->width * s.xscale, h = info->height * s.yscale;
    // A negative scale mirrors the picture about its centre.
    if (w < 0) uv.x += uv.w, uv.w = -uv.w, w = -w;
    if (h < 0) uv.y += uv.h, uv.h = -uv.h, h = -h;
    const double left = s.x - w / 2, top = s.y - h / 2;
    if (spec.w > 0) {
        // The texture's own size, a quarter pixel over so that the renderer's cut to whole
        // pixels keeps it: a copy pixel for pixel rather than a stretch by one.
        w = (size.w / frames + 0.25) / density_;
        h = (size.h + 0.25) / density_;
    }
    SDL_SetTextureBlendMode(pic->texture,
                            pic->opaque && alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    quad(pic->texture, uv, left, top, w, h, s.x, s.y, s.rotation,
         is_flat(s.colours) || spec.shaded_to ? flat(white) : s.colours, alpha, pic->visible);
}

void sdl_canvas::render_text(const text_cmd& t) {
    const double alpha = std::clamp(t.alpha, 0.0, 1.0);
    for (auto l : text_.layout(t)) {
        const auto& c = l.colours;
        const bool one_colour = is_flat(c);
        if (one_colour && t.angle == 0 && t.xscale == 1 && t.yscale == 1) {
            // Drawn as a copy: the line's own size in pixels, a quarter pixel over so that
            // the renderer's cut to whole pixels keeps it (a copy pixel for pixel, not a
            // stretch by one).
            l.w = (std::lround(l.w * density_) + 0.25) / density_;
            l.h = (std::lround(l.h * density_) + 0.25) / density_;
        }
        SDL_Texture* ink = nullptr;
        if (one_colour && c[0] != white)
            if (const auto* inked = text_.line(t.font, l.text, c[0]); inked && inked->texture)
                ink = inked->texture;
        if (one_colour && t.angle == 0 && t.xscale > 0 && t.yscale > 0 &&
            (t.xscale != 1 || t.yscale != 1)) {
            if (render_stretched(ink ? ink : l.texture, l, t, alpha)) continue;
        }
        if (ink) {
            quad(ink, SDL_FRect{0, 0, 1, 1}, l.left, l.top, l.w, l.h, t.x, t.y, t.angle,
                 flat(white), alpha);
            continue;
        }
        quad(l.texture, SDL_FRect{0, 0, 1, 1}, l.left, l.top, l.w, l.h, t.x, t.y, t.angle,
             l.colours, alpha);
    }
}

bool sdl_canvas::render_stretched(SDL_Texture* tex, const placed_line& l, const text_cmd& t,
                                  double alpha) {
    if (!software_) return false;
    // The output pixels the renderer would stretch the line to: its corners' span, scaled,
    // cut to whole pixels toward zero.
    const auto at = corners_at(l.left, l.top, l.w, l.h, t.x, t.y, 0);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const int w = static_cast<int>((at[2].x - at[0].x) * sx),
              h = static_cast<int>((at[2].y - at[0].y) * sy);
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (w <= 0 || h <= 0 || (w == tw && h == th)) return false;
    const auto* e = text_.stretched(t.font, l.text, l.colours[0], tex, w, h,
                                    shows_->surface(renderer_) != nullptr);
    if (!e) return false;
    // The copy's own size, a quarter pixel over so that the cut to whole pixels keeps it.
    const double unit = (to_.baking ? to_.scale : 1.0);
    quad(e->texture, SDL_FRect{0, 0, 1, 1}, l.left, l.top, (w + 0.25) / (sx * unit),
         (h + 0.25) / (sy * unit), t.x, t.y, 0, flat(white), alpha);
    return true;
}

const texture_store::entry* sdl_canvas::compose(const std::vector<draw_cmd>& cmds, const group& g,
                                                const std::string& key) {
    const auto at = text_.group_area(cmds, g.first, g.count);
    if (!at) return nullptr;
    SDL_Texture* tex = bake(
        at->w, at->h,
        {static_cast<float>(at->left), static_cast<float>(at->top), static_cast<float>(density_)},
        true, [&] {
            for (std::size_t i = g.first; i < g.first + g.count; ++i) render(cmds[i]);
        });
    return &text_.keep_composed(key, tex, *at);
}

void sdl_canvas::compose_ahead() {
    // After the frame is presented: the texture goes to the store as any group's does, and
    // the frame that first draws the group finds it there.
    for (auto run = ahead_.rbegin(); run != ahead_.rend(); ++run)  // the newest first
        while (const auto* g = run->groups.next())
            if (!text_.composed(g->key)) {
                compose(run->groups.draws(), g->group, g->key);
                return;
            }
}

void sdl_canvas::render_group(const group& g) {
    const auto key = text_cache::group_key(frame_, g.first, g.count);  // only texts compose
    const texture_store::entry* composed = key ? text_.composed(*key) : nullptr;
    if (key && !composed) composed = compose(frame_, g, *key);
    if (!composed || !composed->texture) {
        // Nothing to compose, or no texture to compose into: the draws one by one.
        for (std::size_t i = g.first; i < g.first + g.count; ++i) render(frame_[i]);
        return;
    }
    const SDL_FRect dst{static_cast<float>(composed->x), static_cast<float>(composed->y),
                        static_cast<float>((composed->w + 0.25) / density_),
                        static_cast<float>((composed->h + 0.25) / density_)};
    copy_whole(composed->texture, dst);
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
    const SDL_FRect area = area_of(r);
    // A blended fill of alpha 0 leaves every byte as it was (SDL's blend adds nothing and
    // keeps all of each pixel); SDL would still blend it a pixel at a time.
    if (col.a == 0) return;
    if (col.a < 255 && blend_in_place(area, col)) return;
    SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Surface* sdl_canvas::whole_output() {
    if (!software_ || to_.baking || SDL_GetRenderTarget(renderer_) ||
        SDL_RenderIsClipEnabled(renderer_) || has_borders())
        return nullptr;
    return shows_->surface(renderer_);
}

SDL_Rect sdl_canvas::fill_pixels(const SDL_FRect& area) const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // Its scaled corner and size, cut to whole pixels toward zero, in SDL's float arithmetic
    // (SDL_RenderFillRectsF: 600 x 1.8f is 1080, where doubles give 1079.99997).
    return {static_cast<int>(area.x * sx), static_cast<int>(area.y * sy),
            std::max(static_cast<int>(area.w * sx), 1), std::max(static_cast<int>(area.h * sy), 1)};
}

bool sdl_canvas::blend_in_place(const SDL_FRect& area, SDL_Color col) {
    // The software renderer blends a fill a pixel at a time (about 2 ms for a fade over the
    // whole screen): the same blend is made here in the window's pixels, once what is
    // queued before it has been drawn. Only where the output is the window's surface (in
    // the one format blend_fill knows), whole, with no cut and no borders; elsewhere the
    // renderer fills.
    SDL_Surface* out = whole_output();
    if (!out) return false;
    SDL_RenderFlush(renderer_);
    return blend_fill(out, fill_pixels(area), col);
}

bool sdl_canvas::render_faded_background(const item& under, const item& over) {
    const auto* b = std::get_if<background_cmd>(&frame_[under.first]);
    const auto* r = std::get_if<rect_cmd>(&frame_[over.first]);
    if (!b || !r || !lone(under) || !lone(over)) return false;
    const SDL_Color col = to_sdl(r->c, std::clamp(r->alpha, 0.0, 1.0));
    SDL_Surface* out = col.a > 0 && col.a < 255 ? whole_output() : nullptr;
    if (!out) return false;
    // The background copied pixel for pixel, in the output's own format (a copy of rows),
    // exactly where the fill blends.
    const auto* pic = background_picture(*b);
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (!pic || !pic->texture || !pic->opaque ||
        SDL_QueryTexture(pic->texture, &format, nullptr, &tw, &th) != 0 ||
        format != out->format->format)
        return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const SDL_Rect copied{0, 0, static_cast<int>(static_cast<float>(virtual_width) * sx),
                          static_cast<int>(static_cast<float>(virtual_height) * sy)};
    const SDL_Rect filled = fill_pixels(area_of(*r));
    if (copied.w != tw || copied.h != th || copied.w > out->w || copied.h > out->h ||
        !SDL_RectEquals(&copied, &filled))
        return false;
    const locked_texture pixels(pic->texture);
    if (!pixels) return false;
    SDL_RenderFlush(renderer_);
    return blend_fill_over(out, filled, col, pixels.pixels(), pixels.pitch() / 4);
}

void sdl_canvas::render_round_rect(const round_rect_cmd& r) {
    const double alpha = std::clamp(r.alpha, 0.0, 1.0);
    if (software_ && !to_.baking && alpha > 0 && render_kept_round_rect(r)) return;
    fill_round_rect(r, to_sdl(r.c, alpha));
}

void sdl_canvas::fill_round_rect(const round_rect_cmd& r, SDL_Color col) {
    by_renderer();
    const double x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
    const double y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2);
    const double rx = std::min(r.rx, (x2 - x1) / 2), ry = std::min(r.ry, (y2 - y1) / 2);
    // In a texture being baked, each corner lands where the renderer would put it on the
    // screen (scaled in float, as it does), less the texture's whole pixels.
    auto at = [this](double x, double y) {
        SDL_FPoint p{static_cast<float>(x), static_cast<float>(y)};
        if (to_.baking) p = {p.x * to_.scale - to_.x, p.y * to_.scale - to_.y};
        return p;
    };
    std::vector<SDL_Vertex> v;
    v.push_back({at((x1 + x2) / 2, (y1 + y2) / 2), col, {0, 0}});
    const double centres[4][2] = {
        {x2 - rx, y1 + ry}, {x1 + rx, y1 + ry}, {x1 + rx, y2 - ry}, {x2 - rx, y2 - ry}};
    constexpr int steps = 10;
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= steps; ++i) {
            const double a = (q * 90.0 + i * 90.0 / steps) * std::numbers::pi / 180.0;
            v.push_back({at(centres[q][0] + rx * std::cos(a), centres[q][1] - ry * std::sin(a)),
                         col,
                         {0, 0}});
        }
    const int n = static_cast<int>(v.size()) - 1;
    if (to_.baking && fill_round_rect_in_parts(v, steps + 1)) return;
    std::vector<int> idx;
    for (int i = 1; i <= n; ++i) idx.insert(idx.end(), {0, i, i % n + 1});
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

bool sdl_canvas::fill_round_rect_in_parts(const std::vector<SDL_Vertex>& v, int per_corner) {
    // The software renderer tests every pixel of a triangle's bounds: the fan from the
    // box's centre tests about ten times the box. The same outline (corners cut to whole
    // pixels, as the renderer cuts them) is filled here as the fan of each rounded corner
    // about its arc's centre and three plain rectangles between them: the pixels inside
    // it are the same, as each of them lies in one part only, and a rectangle with whole
    // corners covers the pixels a pair of triangles with those corners would.
    auto cut = [](float f) { return static_cast<int>(f); };
    auto at = [&v](int i) -> const SDL_Vertex& { return v[static_cast<std::size_t>(i)]; };
    struct corner {
        int x, y;
    } c[4];
    for (int q = 0; q < 4; ++q) {
        const auto& first = at(1 + q * per_corner).position;
        const auto& last = at((q + 1) * per_corner).position;
        c[q] = q % 2 == 0 ? corner{cut(last.x), cut(first.y)} : corner{cut(first.x), cut(last.y)};
    }
    // Top right, top left, bottom left, bottom right: the corners' centres must line up.
    if (c[0].y != c[1].y || c[1].x != c[2].x || c[2].y != c[3].y || c[3].x != c[0].x) return false;
    const int top = cut(at(per_corner).position.y), bottom = cut(at(3 * per_corner).position.y);
    const int left = cut(at(2 * per_corner).position.x), right = cut(at(1).position.x);
    if (cut(at(1 + per_corner).position.y) != top ||
        cut(at(1 + 3 * per_corner).position.y) != bottom ||
        cut(at(1 + 2 * per_corner).position.x) != left ||
        cut(at(4 * per_corner).position.x) != right)
        return false;
    const SDL_Color col = at(0).color;
    std::vector<SDL_Vertex> fan;
    std::vector<int> idx;
    for (int q = 0; q < 4; ++q) {
        const int centre = static_cast<int>(fan.size());
        fan.push_back({{static_cast<float>(c[q].x), static_cast<float>(c[q].y)}, col, {0, 0}});
        for (int i = 0; i < per_corner; ++i) {
            fan.push_back(at(1 + q * per_corner + i));
            if (i > 0) idx.insert(idx.end(), {centre, centre + i, centre + i + 1});
        }
    }
    SDL_RenderGeometry(renderer_, nullptr, fan.data(), static_cast<int>(fan.size()), idx.data(),
                       static_cast<int>(idx.size()));
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    const SDL_Rect parts[3] = {{c[1].x, top, c[0].x - c[1].x, c[1].y - top},
                               {left, c[1].y, right - left, c[2].y - c[1].y},
                               {c[2].x, c[2].y, c[3].x - c[2].x, bottom - c[2].y}};
    for (const auto& r : parts)
        if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
    return true;
}

bool sdl_canvas::render_kept_round_rect(const round_rect_cmd& r) {
    // The software renderer blends each triangle of a translucent box through a surface of
    // the triangle's bounds: a plate over most of the screen blends ten times its own
    // pixels. The box is filled once into a texture of its own (its pixels written, not
    // blended: exactly what each triangle would have blended) and copied from there.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const SDL_Color col = to_sdl(r.c, std::clamp(r.alpha, 0.0, 1.0));
    // The box's own key (its corners, radii, colour and alpha, byte for byte), and the scale.
    std::string key = "round " + key_of(draw_cmd{r});
    key.append(reinterpret_cast<const char*>(&sx), sizeof sx);
    auto& store = pictures_.store();
    const texture_store::entry* kept = store.find(key);
    if (!kept) {
        const float left = std::floor(static_cast<float>(std::min(r.x1, r.x2)) * sx) - 1;
        const float top = std::floor(static_cast<float>(std::min(r.y1, r.y2)) * sx) - 1;
        const int w =
            static_cast<int>(std::ceil(static_cast<float>(std::max(r.x1, r.x2)) * sx) - left) + 2;
        const int h =
            static_cast<int>(std::ceil(static_cast<float>(std::max(r.y1, r.y2)) * sx) - top) + 2;
        if (left < 0 || top < 0 || w <= 0 || h <= 0) return false;
        SDL_Texture* tex = bake(w, h, {left, top, sx}, false, [&] {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            fill_round_rect(r, col);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        });
        if (!tex) return false;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        auto& e = store.put(key, tex, false);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);  // drawn pixel for pixel
        // A quarter pixel in, so that no rounding on the way to the output's pixels moves it.
        e.x = (left + 0.25) / sx, e.y = (top + 0.25) / sx;
        kept = store.find(key);
    }
    if (!kept || !kept->texture) return false;
    const SDL_FRect dst{static_cast<float>(kept->x), static_cast<float>(kept->y),
                        static_cast<float>((kept->w + 0.25) / sx),
                        static_cast<float>((kept->h + 0.25) / sx)};
    copy_whole(kept->texture, dst);
    return true;
}

void sdl_canvas::render_line(const line_cmd& l) {
    by_renderer();
    const SDL_Color col = to_sdl(l.c, std::clamp(l.alpha, 0.0, 1.0));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderDrawLineF(renderer_, static_cast<float>(l.x1), static_cast<float>(l.y1),
                        static_cast<float>(l.x2), static_cast<float>(l.y2));
}

}  // namespace pikuro::sdl
