// On the software renderer a frame that differs from the last in a few places is drawn
// again only there. What that leaves in the output must be the very picture the whole frame
// draws: every presented frame of a road through the game is drawn again, whole, and the two
// pictures are compared pixel for pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screens/play/eleccion_nivel.hpp"
#include "sdl/support/sdl_game.hpp"

namespace pikuro::sdl {
namespace {

std::vector<std::uint32_t> output(const sdl_session& session) {
    if (session.picture) {
        // The window's own pixels: the picture scaled into it.
        SDL_Surface* s = SDL_GetWindowSurface(session.window);
        std::vector<std::uint32_t> px(static_cast<std::size_t>(s->w) *
                                      static_cast<std::size_t>(s->h));
        SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch,
                          SDL_PIXELFORMAT_ARGB8888, px.data(), s->w * 4);
        return px;
    }
    SDL_Renderer* r = session.renderer;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // The whole output, borders included, whatever the viewport.
    SDL_Rect view;
    SDL_RenderGetViewport(r, &view);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    SDL_RenderSetScale(r, 1, 1);
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    SDL_RenderSetScale(r, sx, sy);
    SDL_RenderSetViewport(r, &view);
    return px;
}

// Runs frames until `done` says so (or `limit` frames) and checks each one presented against
// the same frame drawn again whole: a failure for each that differs; `checked` counts them.
struct checker {
    sdl_game& g;
    int checked = 0;

    template <typename Done>
    void run(const std::string& road, Done done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            g.frame();
            if (!g.canvas->presented()) continue;
            const auto drawn = output(g.session);
            g.canvas->redraw_whole();
            const auto whole = output(g.session);
            std::size_t differ = 0, first = 0;
            for (std::size_t p = 0; p < drawn.size(); ++p)
                if (drawn[p] != whole[p] && differ++ == 0) first = p;
            ++checked;
            EXPECT_EQ(differ, 0u) << road << ", frame " << g.world->frame_number() << " ("
                                  << g.world->screen() << "): first at pixel " << first;
        }
    }
    void until(const std::string& road, const std::string& screen, int frame) {
        run(road, [&] {
            return g.world->screen() == screen &&
                   static_cast<int>(g.world->screen_frame()) >= frame;
        });
    }
    void tap(double x, double y) { g.tap(x, y); }
};

TEST(DrawnChanges, LeaveTheSamePictureAsTheWholeFrameFromTheSplashToTheMenusNotes) {
    for (double scale : {1.0, 0.75, 1.5}) {
        sdl_game g(scale);
        checker c{g};
        const std::string road = "splash to menu at scale " + std::to_string(scale);
        c.until(road, screens::menu, 150);  // the notes rise from the second second on
        EXPECT_GT(c.checked, 100) << road;
    }
}

// In a window larger than the virtual screen by a scale that is not a whole number, from
// the tap on the menu through the fade to the grid's breathing square among its page of
// squares and numbers: a translucent cover must fill the very pixels SDL fills.
TEST(DrawnChanges, LeaveTheSamePictureAsTheWholeFrameOnTheGridsPulseInALargeWindow) {
    sdl_game g(1.8);
    save_progress(*g.files, 1, 5);
    checker c{g};
    const std::string road = "the grid's pulse at scale 1.8";
    g.run_until(screens::menu, 15);
    g.tap(level_button_x, level_button_y[0]);
    c.until(road, screens::niveles, 45);
    EXPECT_GT(c.checked, 30) << road;
}

TEST(DrawnChanges, LeaveTheSamePictureAsTheWholeFrameThroughTheLastQuestionToTheHearts) {
    sdl_game g;
    save_progress(*g.files, 1, 44);
    checker c{g};
    c.until("to the menu", screens::menu, 15);
    c.tap(level_button_x, level_button_y[0]);
    c.until("to the grid", screens::niveles, 15);
    c.tap(455, 905);  // the first page's arrow
    c.run(
        "to the second page", [] { return false; }, 10);
    c.tap(230, 905);  // the last square
    c.until("to the question", screens::pregunta, 15);
    c.tap(150, 360);  // the first picture
    c.until("the result's hearts", screens::resultado, 60);
    c.tap(300, 900);
    c.until("the level's end and its hearts", screens::pantalla_final, 90);
    EXPECT_GT(c.checked, 150);
}

}  // namespace
}  // namespace pikuro::sdl
