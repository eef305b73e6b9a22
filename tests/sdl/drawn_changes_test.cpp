// On the software renderer a frame that differs from the last in a few places is drawn
// again only there. What that leaves in the output must be the very picture the whole frame
// draws: every presented frame of a road through the game is drawn again, whole, and the two
// pictures are compared pixel for pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "screens/play/eleccion_nivel.hpp"
#include "screens/play/niveles.hpp"
#include "sdl/support/sdl_game.hpp"

namespace pikuro::sdl {
namespace {

// The window's pixels as the last present left them, read from the window's surface, where
// the software renderer draws, without touching the renderer: a viewport read back and set
// again comes back narrower at some scales (SDL_RenderGetViewport cuts it to whole virtual
// pixels: 599 x 1079 at 2.4), and every frame after would be drawn into it.
struct picture {
    std::size_t w = 0;
    std::uint32_t shown = 0;  // the bits that show: a window without alpha leaves the rest
    std::vector<std::uint32_t> px;
};
picture output(SDL_Window* window) {
    const SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || s->format->BytesPerPixel != 4) return {};
    picture p{static_cast<std::size_t>(s->w),
              s->format->Rmask | s->format->Gmask | s->format->Bmask | s->format->Amask,
              {}};
    const auto h = static_cast<std::size_t>(s->h);
    const auto* rows = static_cast<const unsigned char*>(s->pixels);
    p.px.resize(p.w * h);
    for (std::size_t y = 0; y < h; ++y)
        std::memcpy(p.px.data() + y * p.w, rows + y * static_cast<std::size_t>(s->pitch), p.w * 4);
    return p;
}

// How many pixels show otherwise in `b` than in `a`; `first` gets the first of them. Rows
// alike byte for byte are passed over whole.
std::size_t differing(const picture& a, const picture& b, std::size_t& first) {
    std::size_t n = 0;
    for (std::size_t row = 0; row < a.px.size(); row += a.w) {
        if (std::memcmp(a.px.data() + row, b.px.data() + row, a.w * 4) == 0) continue;
        for (std::size_t p = row; p < row + a.w; ++p)
            if (((a.px[p] ^ b.px[p]) & a.shown) != 0 && n++ == 0) first = p;
    }
    return n;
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
            const auto drawn = output(g.session.window);
            g.canvas->redraw_whole();
            const auto whole = output(g.session.window);
            ASSERT_FALSE(drawn.px.empty()) << "a window of four bytes a pixel";
            std::size_t first = 0;
            const std::size_t differ = differing(drawn, whole, first);
            ++checked;
            EXPECT_EQ(differ, 0u) << road << ", frame " << g.world->frame_number() << " ("
                                  << g.world->screen() << "): first at pixel (" << first % drawn.w
                                  << ", " << first / drawn.w << ")";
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
// squares and numbers: a translucent cover must fill the very pixels SDL fills. The square
// breathes in a picture every square draws, so all of them are drawn stretched from its file;
// a locked square's notice, opened and closed, cuts across the row beneath it, and each
// square it cuts must be drawn again whole.
class DrawnChangesInALargeWindow : public testing::TestWithParam<double> {};

TEST_P(DrawnChangesInALargeWindow, LeaveTheSamePictureAsTheWholeFrameOnTheGridsPulseAndNotice) {
    sdl_game g(GetParam());
    save_progress(*g.files, 1, 10);  // the tenth square breathes, in the third row
    checker c{g};
    const std::string road = "the grid's pulse at scale " + std::to_string(GetParam());
    g.run_until(screens::menu, 15);
    g.tap(level_button_x, level_button_y[0]);
    c.until(road, screens::niveles, 45);
    EXPECT_GT(c.checked, 30) << road;
    g.run_until(screens::niveles, 50);
    c.tap(520, 615);  // the sixteenth square, locked, in the fourth row
    c.run(
        road + ", the notice", [] { return false; }, 2);
    EXPECT_TRUE(g.world->exists<ventana_bloqueo_pantalla>()) << road;
    g.run(20);  // the notice closes at the first release after twenty frames
    c.tap(300, 1000);
    c.run(
        road + ", the notice closed", [] { return false; }, 2);
    EXPECT_FALSE(g.world->exists<ventana_bloqueo_pantalla>()) << road;
    EXPECT_GT(c.checked, 34) << road;
}

INSTANTIATE_TEST_SUITE_P(Scales, DrawnChangesInALargeWindow, testing::Values(1.8, 2.4));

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

// The result's hearts fly out past the right edge of the screen: in a larger window the
// places they leave must be drawn to the window's last column.
TEST_P(DrawnChangesInALargeWindow, LeaveTheSamePictureAsTheWholeFrameWhereTheHeartsFlyOut) {
    sdl_game g(GetParam());
    save_progress(*g.files, 1, 44);
    checker c{g};
    const std::string road = "the result's hearts at scale " + std::to_string(GetParam());
    g.run_until(screens::menu, 15);
    g.tap(level_button_x, level_button_y[0]);
    g.run_until(screens::niveles, 15);
    g.tap(455, 905);  // the first page's arrow
    g.run(10);
    g.tap(230, 905);  // the last square
    g.run_until(screens::pregunta, 15);
    g.tap(150, 360);  // the first picture
    g.run_until(screens::resultado, 15);
    c.until(road, screens::resultado, 40);
    EXPECT_GT(c.checked, 20) << road;
}

}  // namespace
}  // namespace pikuro::sdl
