// An upright picture on the software renderer, copied by the canvas itself. SDL takes such
// a quad for a rectangle and copies it: pixel for pixel through a blitter that blends one
// pixel at a time, or, stretched, into a temporary surface that it allocates, clears, fills
// and frees at every draw before it blends that. The canvas puts the copy where SDL would,
// stretches into pixels it keeps as SDL's own stretch does (linear_stretch.hpp), and blends
// four pixels at a time into the same pixels SDL's blitter gives (blend_copy.hpp).
#include <cmath>
#include <cstring>

#include "platform/sdl/blend_copy.hpp"
#include "platform/sdl/locked_surface.hpp"
#include "platform/sdl/presenter.hpp"
#include "platform/sdl/readable_texture.hpp"
#include "platform/sdl/sdl_canvas.hpp"

namespace pikuro::sdl {
namespace {

SDL_Rect cut(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    return SDL_IntersectRect(&a, &b, &r) ? r : SDL_Rect{0, 0, 0, 0};
}

bool white(const SDL_Color& c) { return (c.r & c.g & c.b & c.a) == 255; }

// Where a copy of `from` at `to` (output pixels) lands inside `clip`, as SDL's blit cuts it:
// `from` moves by what the cut takes off the top and the left.
bool cut_copy(SDL_Rect& from, SDL_Rect& to, const SDL_Rect& clip) {
    SDL_Rect in{};
    if (!SDL_IntersectRect(&to, &clip, &in)) return false;
    from = {from.x + in.x - to.x, from.y + in.y - to.y, in.w, in.h};
    to = in;
    return true;
}

}  // namespace

SDL_Rect sdl_canvas::place_pixels(const SDL_Rect& r, const SDL_Rect& view, float sx, float sy) {
    return cut(view, {static_cast<int>(std::floor(r.x * static_cast<double>(sx))) + view.x,
                      static_cast<int>(std::floor(r.y * static_cast<double>(sy))) + view.y,
                      static_cast<int>(std::floor(r.w * static_cast<double>(sx))),
                      static_cast<int>(std::floor(r.h * static_cast<double>(sy)))});
}

bool sdl_canvas::draw_upright(SDL_Texture* tex, const SDL_Vertex (&v)[4]) {
    // Untinted, upright, and neither empty nor mirrored: what SDL copies as a rectangle,
    // its top left corner the first, its bottom right the third.
    for (const auto& k : v)
        if (!white(k.color)) return false;
    const auto &tl = v[0], &tr = v[1], &br = v[2], &bl = v[3];
    if (tl.position.x != bl.position.x || tr.position.x != br.position.x ||
        tl.position.y != tr.position.y || bl.position.y != br.position.y ||
        !(tl.position.x < br.position.x) || !(tl.position.y < br.position.y) ||
        tl.tex_coord.x != bl.tex_coord.x || tr.tex_coord.x != br.tex_coord.x ||
        tl.tex_coord.y != tr.tex_coord.y || bl.tex_coord.y != br.tex_coord.y)
        return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
    // The texture's pixels as SDL cuts them from the corners' coordinates (in floats).
    const auto ftw = static_cast<float>(tw), fth = static_cast<float>(th);
    SDL_Rect from{static_cast<int>(tl.tex_coord.x * ftw), static_cast<int>(tl.tex_coord.y * fth), 0,
                  0};
    from.w = static_cast<int>(br.tex_coord.x * ftw - static_cast<float>(from.x));
    from.h = static_cast<int>(br.tex_coord.y * fth - static_cast<float>(from.y));
    if (from.w <= 0 || from.h <= 0) return false;
    return copy_upright(tex, from,
                        {tl.position.x, tl.position.y, br.position.x - tl.position.x,
                         br.position.y - tl.position.y});
}

void sdl_canvas::copy_whole(SDL_Texture* tex, const SDL_FRect& dst) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    int tw = 0, th = 0;
    // SDL copies with the texture's own tint, which only the renderer applies.
    if (SDL_GetTextureColorMod(tex, &r, &g, &b) == 0 && SDL_GetTextureAlphaMod(tex, &a) == 0 &&
        (r & g & b & a) == 255 && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0 &&
        copy_upright(tex, {0, 0, tw, th}, dst))
        return;
    by_renderer();
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

bool sdl_canvas::own_output_now(own_output& out) const {
    // Into the window's pixels, or into those of a texture being baked, kept in memory.
    const bool in_memory = to_.baking && to_.pixels;
    if (!software_ || (!in_memory && (to_.baking || SDL_GetRenderTarget(renderer_)))) return false;
    SDL_RenderGetScale(renderer_, &out.sx, &out.sy);
    if (in_memory) {
        // A texture being baked is the renderer's target: its viewport is the texture's
        // own, with no clip.
        out.rows = to_.pixels;
        out.w = out.pitch = to_.w, out.h = to_.h;
        out.format = SDL_PIXELFORMAT_ARGB8888;
        out.view = out.clip = {0, 0, to_.w, to_.h};
        return true;
    }
    out.window = shows_->surface(renderer_);
    if (!out.window || (out.window->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                        out.window->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    out.w = out.window->w, out.h = out.window->h, out.pitch = out.window->pitch / 4;
    out.format = out.window->format->format;
    out.view = output_viewport(renderer_);
    out.clip = cut(output_clip(out.view, out.sx, out.sy), {0, 0, out.w, out.h});
    return true;
}

bool sdl_canvas::copy_upright(SDL_Texture* tex, SDL_Rect from, const SDL_FRect& dst) {
    own_output out;
    if (!own_output_now(out)) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    if (SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(tex, &blend) != 0)
        return false;
    // Blended from a picture with an alpha of its own, or copied unblended from one in the
    // output's format: SDL copies that a row at a time, but with stores that pass the cache
    // by where its rows line up, so that what is drawn over it next reads it from memory.
    const bool copied = blend == SDL_BLENDMODE_NONE && format == out.format;
    if (!copied && (format != SDL_PIXELFORMAT_ARGB8888 || blend != SDL_BLENDMODE_BLEND ||
                    !blend_copy_is_sdls()))
        return false;
    const SDL_Rect whole_texture{0, 0, tw, th};
    if (!SDL_IntersectRect(&from, &whole_texture, &from)) return false;
    // ...and the output pixels it goes to: the rectangle in virtual pixels (left to SDL when
    // it reaches past the viewport), scaled, each cut toward zero, moved by the borders.
    SDL_Rect logical{};
    SDL_RenderGetViewport(renderer_, &logical);
    if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > static_cast<float>(logical.w) ||
        dst.y + dst.h > static_cast<float>(logical.h))
        return false;
    const SDL_Rect& view = out.view;
    const SDL_Rect& clip = out.clip;
    SDL_Rect to{static_cast<int>(dst.x * out.sx) + view.x,
                static_cast<int>(dst.y * out.sy) + view.y, static_cast<int>(dst.w * out.sx),
                static_cast<int>(dst.h * out.sy)};
    if (to.w <= 0 || to.h <= 0) return false;
    const bool stretched = from.w != to.w || from.h != to.h;
    SDL_Rect inside{};
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (stretched && (SDL_GetTextureScaleMode(tex, &mode) != 0 || mode != SDL_ScaleModeLinear ||
                      !(SDL_IntersectRect(&to, &clip, &inside) && SDL_RectEquals(&inside, &to))))
        return false;  // stretched otherwise, or from a part of the picture where the clip cuts
    if (stretched && copied) return false;
    const locked_texture pixels(tex);
    if (!pixels) return false;
    const int src_pitch = pixels.pitch() / 4;
    SDL_RenderFlush(renderer_);  // what was drawn before lies beneath
    if (!out.lock()) return false;
    const int pitch = out.pitch;
    std::uint32_t* rows = out.rows;
    if (stretched) {
        // The whole copy lies inside the clip. Each row is blended as the canvas's own stretch
        // makes it, where that gives what SDL's gives (linear_stretch.hpp); otherwise SDL's own
        // stretch fills pixels kept for it.
        std::uint32_t* at = rows + static_cast<std::ptrdiff_t>(to.y) * pitch + to.x;
        const pixel_part whole{
            pixels.pixels() + static_cast<std::ptrdiff_t>(from.y) * src_pitch + from.x, src_pitch,
            from.w, from.h};
        if (linear_stretch_is_sdls() &&
            stretch_.rows(whole, to.w, to.h, [&](int y, const std::uint32_t* row) {
                blend_copy(row, to.w, at + static_cast<std::ptrdiff_t>(y) * pitch, pitch, to.w, 1);
            }))
            return true;
        stretched_.resize(static_cast<std::size_t>(to.w) * static_cast<std::size_t>(to.h));
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.pixels(), tw, th, 32, pixels.pitch(), SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormatFrom(
            stretched_.data(), to.w, to.h, 32, to.w * 4, SDL_PIXELFORMAT_ARGB8888);
        const bool done =
            picture && scaled && SDL_SoftStretchLinear(picture, &from, scaled, nullptr) == 0;
        SDL_FreeSurface(picture);
        SDL_FreeSurface(scaled);
        if (done) blend_copy(stretched_.data(), to.w, at, pitch, to.w, to.h);
        return done;
    }
    SDL_Rect part = from;
    if (!cut_copy(part, to, clip)) return true;  // nothing of it shows
    const std::uint32_t* from_row =
        pixels.pixels() + static_cast<std::ptrdiff_t>(part.y) * src_pitch + part.x;
    std::uint32_t* to_row = rows + static_cast<std::ptrdiff_t>(to.y) * pitch + to.x;
    if (!copied) {
        blend_copy(from_row, src_pitch, to_row, pitch, to.w, to.h);
        return true;
    }
    for (int y = 0; y < to.h; ++y, from_row += src_pitch, to_row += pitch)
        std::memcpy(to_row, from_row, static_cast<std::size_t>(to.w) * 4);
    return true;
}

}  // namespace pikuro::sdl
