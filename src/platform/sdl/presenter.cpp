/*
 * Shows a drawn frame and works out where virtual pixels land in the output. With a software
 * renderer on a window, the changed places go through output_places, which scales them, shifts
 * them by the corner output_viewport gives and cuts them to the output; just those rectangles are
 * sent. With another renderer the whole picture is presented instead. The frame must be fully
 * drawn first, as nothing here draws.
 */
#include "platform/sdl/presenter.hpp"

#include <algorithm>
#include <cmath>

#include "interfaces/canvas.hpp"
#include "platform/sdl/locked_surface.hpp"
#include "platform/sdl/window_renderer.hpp"

namespace pikuro::sdl {
namespace {

// A software renderer can also draw into a plain surface: it has no window then, so no window
// surface to send.
bool draws_into_window_surface(SDL_Renderer* renderer) {
    return software_renderer(renderer) && SDL_RenderGetWindow(renderer);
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
    // Shapes that agree this closely fill the output, so float rounding alone makes no bars.
    if (std::fabs(want - real) < 0.0001) return {0, 0, w, h};
    if (want > real) {
        const float scale = static_cast<float>(w) / static_cast<float>(lw);
        const int vh = static_cast<int>(std::floor(static_cast<float>(lh) * scale));
        return {0, (h - vh) / 2, w, vh};
    }
    // Bars left and right: a logical 100 x 200 in a 300 x 400 output scales by 2, giving a view
    // 200 wide at x = 50.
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
        // Rounded outward before the extra pixel: at scale 1.5 without borders, x from 3 to 8
        // covers 4.5 to 12 and becomes 3 to 13.
        const int x0 = std::max(0, view.x + static_cast<int>(std::floor(r.x * sx)) - 1);
        const int y0 = std::max(0, view.y + static_cast<int>(std::floor(r.y * sy)) - 1);
        const int x1 = std::min(ow, view.x + static_cast<int>(std::ceil((r.x + r.w) * sx)) + 1);
        const int y1 = std::min(oh, view.y + static_cast<int>(std::ceil((r.y + r.h) * sy)) + 1);
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return out;
}

}  // namespace pikuro::sdl
