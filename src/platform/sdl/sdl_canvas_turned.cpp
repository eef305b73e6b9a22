// A turned or shaded picture on the software renderer, drawn by the canvas itself. SDL draws
// a quad that is not an upright rectangle of one colour as two textured triangles, testing
// and decoding every pixel of each triangle's bounds one at a time: the notes and hearts
// that rock and spin were most of a frame, and a title's face shaded from top to bottom
// most of composing it. The canvas puts the corners where SDL would, as whole output
// pixels, and draws the same two triangles into the same pixels (turned_copy.hpp), in the
// window or in a texture being baked.
#include "platform/sdl/locked_surface.hpp"
#include "platform/sdl/presenter.hpp"
#include "platform/sdl/readable_texture.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/turned_copy.hpp"

namespace pikuro::sdl {

bool sdl_canvas::draw_turned(SDL_Texture* tex, const SDL_Vertex (&v)[4],
                             const std::optional<SDL_Rect>& visible) {
    own_output out;
    if (!own_output_now(out)) return false;
    // A quad SDL would not take for an upright rectangle and copy: one whose corners differ
    // in colour (a text shaded from top to bottom), or one of one colour that is turned.
    bool one_colour = true;
    for (const auto& k : v)
        if (k.color.r != v[0].color.r || k.color.g != v[0].color.g || k.color.b != v[0].color.b ||
            k.color.a != v[0].color.a)
            one_colour = false;
    for (int i = 0; i < 4 && one_colour; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (v[i].position.x == v[j].position.x || v[i].position.y == v[j].position.y)
                return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    // The texture's own tint is not asked: SDL's triangles are tinted by their corners'
    // colours alone. SDL leaves the tint of a quad it copied upright on its texture (a note
    // fading in), which would otherwise send every later turned draw of it to SDL.
    if (SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_GetTextureBlendMode(tex, &blend) != 0 ||
        (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE))
        return false;
    // The corners as SDL keeps them: output pixels cut toward zero, moved by the borders.
    const float sx = out.sx, sy = out.sy;
    const SDL_Rect& view = out.view;
    std::array<turned_corner, 4> c;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& k = v[i];
        c[i] = {(static_cast<int>(k.position.x * sx) + view.x) * 2,
                (static_cast<int>(k.position.y * sy) + view.y) * 2,
                static_cast<int>(k.tex_coord.x * static_cast<float>(tw)),
                static_cast<int>(k.tex_coord.y * static_cast<float>(th)), k.color};
        if (k.tex_coord.x < 0 || k.tex_coord.x > 1 || k.tex_coord.y < 0 || k.tex_coord.y > 1)
            return false;
    }
    const std::array<turned_corner, 3> first{c[0], c[1], c[2]}, second{c[0], c[2], c[3]};
    if (!turned_fits(first) || !turned_fits(second)) return false;
    const locked_texture pixels(tex);
    if (!pixels) return false;
    SDL_RenderFlush(renderer_);  // what was drawn before lies beneath
    if (!out.lock()) return false;
    // The pixels that may change: the canvas's clip as SDL scales it, within the borders.
    turned_target target{out.rows, out.w, out.h, out.pitch, out.format == SDL_PIXELFORMAT_ARGB8888,
                         out.clip};
    const bool blended = blend == SDL_BLENDMODE_BLEND;
    const turned_source source{pixels.pixels(), pixels.w(), pixels.h(), pixels.pitch() / 4,
                               visible.value_or(SDL_Rect{0, 0, pixels.w(), pixels.h()})};
    turned_triangle(source, target, first, blended);
    turned_triangle(source, target, second, blended);
    return true;
}

}  // namespace pikuro::sdl
