#pragma once
// SDL's software renderer drawing on a 600 x 1080 surface (no window), with the game's own
// asset manifest: for the tests of the canvas's rooms, which make textures but draw little.
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/sdl/asset_files.hpp"
#include "runtime/manifest.hpp"

namespace pikuro::sdl {

struct real_assets_output {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    manifest assets;

    real_assets_output() {
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        set_asset_root(PIKURO_ASSETS_DIR);
        assets = manifest::parse(read_asset_text("manifest.txt").value_or(""));
        surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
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

    // Copies `tex` onto black at (0, 0), unscaled, and returns the pixel at (x, y) as ARGB.
    Uint32 copied(SDL_Texture* tex, int x, int y) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        const SDL_Rect dst{0, 0, w, h};
        SDL_RenderCopy(renderer, tex, nullptr, &dst);
        SDL_RenderFlush(renderer);
        return static_cast<const Uint32*>(surface->pixels)[y * surface->w + x];
    }
};

}  // namespace pikuro::sdl
