#pragma once
#include <SDL.h>

#include <cstdint>

namespace pikuro::sdl {

// On the software renderer the canvas copies pictures and texts itself, reading a streaming
// texture's pixels where the renderer keeps them (a streaming texture of ARGB8888 draws as
// any texture of that format does). A copy of `s` (ARGB8888) as such a texture, blended;
// null on other renderers or formats, where a texture is only drawn.
SDL_Texture* readable_texture(SDL_Renderer* renderer, const SDL_Surface* s);

// The pixels of a streaming ARGB8888 texture, readable while this lives (on the software
// renderer, where the texture keeps them, they are the very pixels it draws from).
class locked_texture {
public:
    explicit locked_texture(SDL_Texture* tex) : tex_(tex) {
        void* px = nullptr;
        if (SDL_LockTexture(tex, nullptr, &px, &pitch_) != 0) return;
        SDL_QueryTexture(tex, nullptr, nullptr, &w_, &h_);
        pixels_ = static_cast<std::uint32_t*>(px);
    }
    ~locked_texture() {
        if (pixels_) SDL_UnlockTexture(tex_);
    }
    locked_texture(const locked_texture&) = delete;
    locked_texture& operator=(const locked_texture&) = delete;
    explicit operator bool() const { return pixels_ != nullptr; }
    std::uint32_t* pixels() const { return pixels_; }
    int w() const { return w_; }
    int h() const { return h_; }
    int pitch() const { return pitch_; }  // in bytes

private:
    SDL_Texture* tex_;
    std::uint32_t* pixels_ = nullptr;
    int w_ = 0, h_ = 0, pitch_ = 0;
};

}  // namespace pikuro::sdl
