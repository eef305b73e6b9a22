/*
 * Copies an ARGB8888 surface into a new streaming texture for the software renderer; the caller
 * owns the result and the surface is left unchanged.
 */
#include "platform/sdl/readable_texture.hpp"

#include "platform/sdl/window_renderer.hpp"

namespace pikuro::sdl {

SDL_Texture* readable_texture(SDL_Renderer* renderer, const SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || !software_renderer(renderer))
        return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    if (tex && SDL_UpdateTexture(tex, nullptr, s->pixels, s->pitch) != 0) {
        // A failed copy would leave undefined pixels, so the texture is not handed out.
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

}  // namespace pikuro::sdl
