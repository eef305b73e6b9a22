#pragma once
// Two software outputs of one size drawn the same frames: one where the canvas draws into
// the pixels itself wherever it can, one where SDL draws everything; and where they differ.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/presenter.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "runtime/manifest.hpp"

namespace pikuro::sdl {

struct output_size {
    int w, h;
    Uint32 format;
};

// Sizes a player's window has, and odd ones: letterboxed, fractional scales, both formats.
inline const output_size output_sizes[] = {
    {600, 1080, SDL_PIXELFORMAT_RGB888},  {600, 1080, SDL_PIXELFORMAT_ARGB8888},
    {900, 1620, SDL_PIXELFORMAT_RGB888},  {1080, 1944, SDL_PIXELFORMAT_RGB888},
    {1440, 2592, SDL_PIXELFORMAT_RGB888}, {700, 1080, SDL_PIXELFORMAT_RGB888},
    {600, 1301, SDL_PIXELFORMAT_RGB888},  {1001, 1537, SDL_PIXELFORMAT_RGB888}};

// Shows nothing; gives the canvas the pixels it draws into, or none (then SDL draws all),
// and their format either way (as a window's).
struct surface_presenter : presenter {
    SDL_Surface* pixels = nullptr;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    Uint32 pixel_format(SDL_Renderer*) const override { return format; }
    void whole(SDL_Renderer* r) override { SDL_RenderFlush(r); }
    void places(SDL_Renderer* r, const std::vector<SDL_Rect>&) override { SDL_RenderFlush(r); }
    SDL_Surface* surface(SDL_Renderer*) const override { return pixels; }
};

struct surface_output {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    surface_presenter shows;
    surface_output(const output_size& s, bool own_copy)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, s.format)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {
        SDL_RenderSetLogicalSize(renderer, 600, 1080);
        shows.format = s.format;
        if (own_copy) shows.pixels = surface;
    }
    ~surface_output() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    surface_output(const surface_output&) = delete;
    surface_output& operator=(const surface_output&) = delete;
};

class own_and_sdl {
public:
    own_and_sdl(const output_size& s, const manifest& assets)
        : size_(s),
          own_(s, true),
          sdl_(s, false),
          own_canvas_(own_.renderer, assets, output_density(own_.renderer),
                      sdl_canvas::default_budget, &own_.shows),
          sdl_canvas_(sdl_.renderer, assets, output_density(sdl_.renderer),
                      sdl_canvas::default_budget, &sdl_.shows) {}

    void draw(const std::vector<draw_cmd>& frame) {
        paint([&](canvas& c) {
            for (const auto& cmd : frame) c.draw(cmd);
        });
    }
    // A frame painted on each canvas by `paint` (which may mark groups).
    void paint(const std::function<void(canvas&)>& paint) {
        for (auto* c : {&own_canvas_, &sdl_canvas_}) {
            c->begin_frame();
            paint(*c);
            c->end_frame();
        }
    }

    // "" when every pixel is the same; else the output, how many differ and the first. An
    // RGB888 pixel's top byte is no part of it (the display never reads it, and SDL's own
    // blitters leave it as they find it or clear it, one or the other).
    std::string differing() const {
        const auto* a = static_cast<const Uint32*>(own_.surface->pixels);
        const auto* b = static_cast<const Uint32*>(sdl_.surface->pixels);
        const Uint32 mask = size_.format == SDL_PIXELFORMAT_RGB888 ? 0x00FFFFFF : 0xFFFFFFFF;
        int differ = 0, first = -1;
        for (int i = 0; i < size_.w * size_.h; ++i)
            if (((a[i] ^ b[i]) & mask) != 0 && differ++ == 0) first = i;
        if (differ == 0) return "";
        return std::to_string(size_.w) + "x" + std::to_string(size_.h) + " " +
               SDL_GetPixelFormatName(size_.format) + ": " + std::to_string(differ) +
               " pixels, the first at " + std::to_string(first % size_.w) + "," +
               std::to_string(first / size_.w);
    }

private:
    output_size size_;
    surface_output own_, sdl_;
    sdl_canvas own_canvas_, sdl_canvas_;
};

// Draws frames 0 to `frames` - 1 of `frame` both ways at every size of output_sizes, and
// expects every pixel of every frame alike.
inline void expect_drawn_alike(const manifest& assets, int frames,
                               const std::function<std::vector<draw_cmd>(int)>& frame) {
    for (const auto& s : output_sizes) {
        own_and_sdl outputs(s, assets);
        for (int n = 0; n < frames; ++n) {
            outputs.draw(frame(n));
            EXPECT_EQ(outputs.differing(), "") << "frame " << n;
        }
    }
}

// The same for frames painted on a canvas: paint(c, n) paints frame n on c.
inline void expect_painted_alike(const manifest& assets, int frames,
                                 const std::function<void(canvas&, int)>& paint) {
    for (const auto& s : output_sizes) {
        own_and_sdl outputs(s, assets);
        for (int n = 0; n < frames; ++n) {
            outputs.paint([&](canvas& c) { paint(c, n); });
            EXPECT_EQ(outputs.differing(), "") << "frame " << n;
        }
    }
}

}  // namespace pikuro::sdl
