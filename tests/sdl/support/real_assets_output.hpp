#pragma once
// SDL's software renderer drawing on a surface (no window; 600 x 1080 unless told), with the
// game's own asset manifest: for the tests of the canvas and its rooms.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <vector>

#include "platform/sdl/asset_files.hpp"
#include "runtime/manifest.hpp"

namespace pikuro::sdl {

struct real_assets_output {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    manifest assets;

    explicit real_assets_output(int width = 600, int height = 1080) {
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        set_asset_root(PIKURO_ASSETS_DIR);
        assets = manifest::parse(read_asset_text("manifest.txt").value_or(""));
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~real_assets_output() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
        SDL_Quit();
    }
    real_assets_output(const real_assets_output&) = delete;
    real_assets_output& operator=(const real_assets_output&) = delete;

    Uint32& pixel(int x, int y) {
        return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    std::vector<Uint32> pixels() const {
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return {p, p + static_cast<std::size_t>(surface->h) * surface->pitch / 4};
    }
    // Copies `tex` onto black at (0, 0), unscaled, and returns the pixel at (x, y) as ARGB.
    Uint32 copied(SDL_Texture* tex, int x, int y) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        const SDL_Rect dst{0, 0, w, h};
        SDL_RenderCopy(renderer, tex, nullptr, &dst);
        SDL_RenderFlush(renderer);
        return pixel(x, y);
    }
};

}  // namespace pikuro::sdl
