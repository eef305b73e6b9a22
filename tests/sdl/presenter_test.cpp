// The software renderer draws into the window's own pixels and only the places that changed
// are sent to the display: every pixel a draw cut to a place can change must lie in what is
// sent, at every window size and with borders around the virtual screen.
#include "platform/sdl/presenter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/window_renderer.hpp"
#include "sdl/support/sdl_game.hpp"

namespace pikuro::sdl {
namespace {

// The window's pixels as the renderer left them, read from the window's surface (reading
// through the renderer would set its viewport again, cut to whole virtual pixels).
std::vector<std::uint32_t> pixels(SDL_Renderer* r, SDL_Window* window) {
    SDL_RenderFlush(r);
    const SDL_Surface* s = SDL_GetWindowSurface(window);
    std::vector<std::uint32_t> px;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * s->pitch);
        px.insert(px.end(), row, row + s->w);
    }
    return px;
}

TEST(Presenter, WhatIsSentCoversEveryPixelAPlaceCanChange) {
    const sdl_session session;  // SDL and its dummy display
    struct window_case {
        int w, h;
    };
    const std::vector<SDL_Rect> places = {
        {0, 0, 1, 1}, {599, 1079, 1, 1}, {37, 211, 55, 59}, {0, 600, 71, 86}, {0, 0, 600, 1080}};
    for (const auto [w, h] :
         {window_case{600, 1080}, window_case{900, 1620}, window_case{1080, 1944},
          window_case{1440, 2592}, window_case{700, 1080}, window_case{600, 1300},
          window_case{999, 1111}}) {
        SDL_Window* window = SDL_CreateWindow("t", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr);
        SDL_Renderer* r = software_window_renderer(window);
        ASSERT_NE(r, nullptr);
        SDL_RenderSetLogicalSize(r, 600, 1080);
        for (const auto& place : places) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            const auto before = pixels(r, window);
            SDL_RenderSetClipRect(r, &place);
            SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
            SDL_RenderFillRect(r, nullptr);
            SDL_RenderSetClipRect(r, nullptr);
            const auto after = pixels(r, window);
            const auto sent = output_places(r, {place});
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                   static_cast<std::size_t>(x);
                    if (before[i] == after[i]) continue;
                    const SDL_Point p{x, y};
                    bool inside = false;
                    for (const auto& s : sent) inside = inside || SDL_PointInRect(&p, &s);
                    ASSERT_TRUE(inside) << w << "x" << h << ", place " << place.x << "," << place.y
                                        << " " << place.w << "x" << place.h << ": pixel " << x
                                        << "," << y << " is not sent";
                }
            for (const auto& s : sent) {  // and nothing outside the window
                EXPECT_GE(s.x, 0);
                EXPECT_GE(s.y, 0);
                EXPECT_LE(s.x + s.w, w);
                EXPECT_LE(s.y + s.h, h);
            }
        }
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(window);
    }
}

TEST(Presenter, TheViewportIsWhereTheRendererFillsTheVirtualScreen) {
    const sdl_session session;
    struct window_case {
        int w, h;
    };
    for (const auto [w, h] :
         {window_case{600, 1080}, window_case{1440, 2592}, window_case{700, 1080},
          window_case{600, 1300}, window_case{999, 1111}, window_case{1001, 1537}}) {
        SDL_Window* window = SDL_CreateWindow("t", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr);
        SDL_Renderer* r = software_window_renderer(window);
        ASSERT_NE(r, nullptr);
        SDL_RenderSetLogicalSize(r, 600, 1080);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderFillRect(r, nullptr);  // the whole viewport
        const auto px = pixels(r, window);
        SDL_Rect filled{w, h, 0, 0};
        int right = -1, bottom = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                        static_cast<std::size_t>(x)] &
                     0xFFFFFFu) != 0) {
                    filled.x = std::min(filled.x, x), filled.y = std::min(filled.y, y);
                    right = std::max(right, x), bottom = std::max(bottom, y);
                }
        filled.w = right - filled.x + 1, filled.h = bottom - filled.y + 1;
        const SDL_Rect view = output_viewport(r);
        EXPECT_TRUE(SDL_RectEquals(&view, &filled))
            << w << "x" << h << ": " << view.x << "," << view.y << " " << view.w << "x" << view.h
            << " against " << filled.x << "," << filled.y << " " << filled.w << "x" << filled.h;
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(window);
    }
}

TEST(Presenter, AWindowSmallerThanTheVirtualScreenDrawsAtItsOwnDensity) {
    // Pictures and texts are made at the window's own density, so that copies are pixel for
    // pixel and only the changed places are drawn again; SDL maps its events to the virtual
    // screen, the window's centre to the virtual screen's.
    struct window_case {
        int w, h;
        double density;
    };
    const sdl_session session;
    for (const auto c : {window_case{400, 720, 400.0 / 600}, window_case{417, 752, 417.0 / 600},
                         window_case{600, 1080, 1}, window_case{1080, 1944, 1.8},
                         window_case{100, 180, least_density}}) {
        SDL_Window* window = SDL_CreateWindow("t", 0, 0, c.w, c.h, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr);
        SDL_Renderer* r = software_window_renderer(window);
        ASSERT_NE(r, nullptr);
        SDL_RenderSetLogicalSize(r, 600, 1080);
        EXPECT_NEAR(output_density(r), c.density, 1e-9) << c.w << "x" << c.h;
        float x = 0, y = 0;
        SDL_RenderWindowToLogical(r, c.w / 2, c.h / 2, &x, &y);
        EXPECT_NEAR(x, 300, 2) << c.w << "x" << c.h;
        EXPECT_NEAR(y, 540, 2) << c.w << "x" << c.h;
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(window);
    }
}

}  // namespace
}  // namespace pikuro::sdl
