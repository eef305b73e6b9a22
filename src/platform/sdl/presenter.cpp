#include "platform/sdl/presenter.hpp"

#include <algorithm>
#include <cmath>

#include "interfaces/canvas.hpp"
#include "platform/sdl/locked_surface.hpp"
#include "platform/sdl/window_renderer.hpp"

namespace pikuro::sdl {
namespace {

constexpr int picture_w = static_cast<int>(virtual_width);
constexpr int picture_h = static_cast<int>(virtual_height);

bool draws_into_window_surface(SDL_Renderer* renderer) {
    return software_renderer(renderer) && SDL_RenderGetWindow(renderer);
}

pixel_rows rows(SDL_Surface* s) {
    return {static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

}  // namespace

void presenter::whole(SDL_Renderer* renderer) { SDL_RenderPresent(renderer); }

void presenter::places(SDL_Renderer* renderer, const std::vector<SDL_Rect>& places) {
    if (!draws_into_window_surface(renderer)) return whole(renderer);
    // The picture is drawn into the window's surface: the display is sent only its changes.
    SDL_RenderFlush(renderer);
    const auto rects = output_places(renderer, places);
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(SDL_RenderGetWindow(renderer), rects.data(),
                                     static_cast<int>(rects.size()));
}

Uint32 presenter::pixel_format(SDL_Renderer* renderer) const {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
}

SDL_Surface* presenter::surface(SDL_Renderer* renderer) const {
    return draws_into_window_surface(renderer) ? SDL_GetWindowSurface(SDL_RenderGetWindow(renderer))
                                               : nullptr;
}

SDL_Rect output_viewport(SDL_Renderer* renderer) {
    int w = 0, h = 0, lw = 0, lh = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    if (lw == 0 || lh == 0 || w <= 0 || h <= 0) return {0, 0, w, h};
    const float want = static_cast<float>(lw) / static_cast<float>(lh);
    const float real = static_cast<float>(w) / static_cast<float>(h);
    if (std::fabs(want - real) < 0.0001) return {0, 0, w, h};
    if (want > real) {
        const float scale = static_cast<float>(w) / static_cast<float>(lw);
        const int vh = static_cast<int>(std::floor(static_cast<float>(lh) * scale));
        return {0, (h - vh) / 2, w, vh};
    }
    const float scale = static_cast<float>(h) / static_cast<float>(lh);
    const int vw = static_cast<int>(std::floor(static_cast<float>(lw) * scale));
    return {(w - vw) / 2, 0, vw, h};
}

std::vector<SDL_Rect> output_places(SDL_Renderer* renderer, const std::vector<SDL_Rect>& places) {
    const SDL_Rect view = output_viewport(renderer);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    std::vector<SDL_Rect> out;
    for (const auto& r : places) {
        const int x0 = std::max(0, view.x + static_cast<int>(std::floor(r.x * sx)) - 1);
        const int y0 = std::max(0, view.y + static_cast<int>(std::floor(r.y * sy)) - 1);
        const int x1 = std::min(ow, view.x + static_cast<int>(std::ceil((r.x + r.w) * sx)) + 1);
        const int y1 = std::min(oh, view.y + static_cast<int>(std::ceil((r.y + r.h) * sy)) + 1);
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return out;
}

bool smaller_than_virtual(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return std::min(w / virtual_width, h / virtual_height) < 1;
}

std::unique_ptr<picture_window> picture_window::open(SDL_Window* window) {
    // The window's surface is the display's own memory, not a texture presented by OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    Uint32 format = surface ? surface->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888};
    if (SDL_BYTESPERPIXEL(format) != 4) format = SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, picture_w, picture_h, 32, format);
    SDL_Renderer* renderer = picture ? SDL_CreateSoftwareRenderer(picture) : nullptr;
    if (!renderer) {
        if (picture) SDL_FreeSurface(picture);
        return nullptr;
    }
    return std::unique_ptr<picture_window>(new picture_window(window, picture, renderer));
}

picture_window::picture_window(SDL_Window* window, SDL_Surface* picture, SDL_Renderer* renderer)
    : window_(window), picture_(picture), renderer_(renderer) {}

picture_window::~picture_window() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(picture_);
}

pixel_box picture_window::placed(int window_w, int window_h) {
    const double s = std::min(window_w / virtual_width, window_h / virtual_height);
    const int w = std::max(1, static_cast<int>(std::lround(virtual_width * s)));
    const int h = std::max(1, static_cast<int>(std::lround(virtual_height * s)));
    return {(window_w - w) / 2, (window_h - h) / 2, w, h};
}

pixel_rows picture_window::rows_of(SDL_Surface* window) const {
    if (!window || window->format->format != picture_->format->format) return {};
    return rows(window);
}

void picture_window::whole(SDL_Renderer* renderer) {
    SDL_RenderFlush(renderer);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const pixel_box at = placed(surface->w, surface->h);
    // The borders around the picture are black.
    const SDL_Rect borders[4] = {{0, 0, surface->w, at.y},
                                 {0, at.y + at.h, surface->w, surface->h - at.y - at.h},
                                 {0, at.y, at.x, at.h},
                                 {at.x + at.w, at.y, surface->w - at.x - at.w, at.h}};
    SDL_FillRects(surface, borders, 4, SDL_MapRGB(surface->format, 0, 0, 0));
    if (pixel_rows to = rows_of(surface); to.data) {
        const locked_surface a(picture_), b(surface);
        if (a && b) scale_area(rows(picture_), to, at, at);
    } else {
        // A window of another format: SDL converts as it scales.
        SDL_Rect dst{at.x, at.y, at.w, at.h};
        SDL_BlitScaled(picture_, nullptr, surface, &dst);
    }
    SDL_UpdateWindowSurface(window_);
}

void picture_window::places(SDL_Renderer* renderer, const std::vector<SDL_Rect>& places) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    pixel_rows to = rows_of(surface);
    if (!to.data) return whole(renderer);
    SDL_RenderFlush(renderer);
    const pixel_box at = placed(surface->w, surface->h);
    const pixel_rows from = rows(picture_);
    std::vector<SDL_Rect> sent;
    {
        const locked_surface a(picture_), b(surface);
        if (!a || !b) return;
        for (const auto& r : places) {
            const pixel_box area = scaled_place(from, at, {r.x, r.y, r.w, r.h});
            if (area.w <= 0 || area.h <= 0) continue;
            scale_area(from, to, at, area);
            sent.push_back({area.x, area.y, area.w, area.h});
        }
    }
    if (!sent.empty())
        SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
}

Uint32 picture_window::pixel_format(SDL_Renderer*) const { return picture_->format->format; }

SDL_FPoint picture_window::to_virtual(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const pixel_box at = placed(w, h);
    return {(x - static_cast<float>(at.x)) * picture_w / static_cast<float>(at.w),
            (y - static_cast<float>(at.y)) * picture_h / static_cast<float>(at.h)};
}

}  // namespace pikuro::sdl
