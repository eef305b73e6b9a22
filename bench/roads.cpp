/*
 * Drives a real game with scripted taps to a chosen screen, to the brink of a screen change, or
 * through a whole level, so that frames can be measured from a known state. The roads share a few
 * steps: wait until a screen stands, tap a fixed point, run frames. One kind of road ends on the
 * finished screen; the other ends with the player's action given and no frame run after it, and
 * its caller then asks after each frame whether the change is over. Saved progress picks the way,
 * so it is written before a level is chosen.
 */
#include "roads.hpp"

#include <cstdlib>
#include <stdexcept>

#include "screens/play/eleccion_nivel.hpp"

namespace pikuro::bench {
namespace {

// Places the player taps, in virtual-screen coordinates.
constexpr double options_x = 545, options_y = 60;
constexpr double first_picture_x = 150, first_picture_y = 360;
constexpr double next_x = 300, next_y = 900;            // result's and level complete's button
constexpr double next_page_x = 455, next_page_y = 905;  // grid page 1's arrow
constexpr double square44_x = 230, square44_y = 905;    // the last square of grid page 2
constexpr double options_entry_x = 300, options_noads_y = 250;  // over the menu, asks an adult

// Waits until `screen` has run long enough for its fade to be over and its input to count.
void settle(sdl::sdl_game& g, const std::string& screen, int frame = 15) {
    // A road that misses its screen throws, so no benchmark goes on to measure the wrong one.
    if (!g.run_until(screen, frame)) throw std::runtime_error("the road did not reach " + screen);
}

// Runs one frame after the tap, so the game has had a frame to act on it before the next step. A
// road that must leave that frame to its caller calls g.tap directly instead.
void tap(sdl::sdl_game& g, double x, double y) {
    g.tap(x, y);
    g.frame();
}

void choose_level(sdl::sdl_game& g, int level) {
    settle(g, screens::menu);
    // Levels count from 1 and the button array from 0: level 3 uses level_button_y[2].
    tap(g, level_button_x, level_button_y[level - 1]);
}

// From the menu, through the grid's second page, to the result of level 1's last question.
void to_last_result(sdl::sdl_game& g) {
    // With progress saved, choosing the level opens its grid; without it the first question would
    // open and the wait for the grid would fail.
    sdl::save_progress(*g.files, 1, 44);
    choose_level(g, 1);
    settle(g, screens::niveles);
    tap(g, next_page_x, next_page_y);
    // The second page needs a few frames to open before its last square can be tapped.
    g.run(5);
    tap(g, square44_x, square44_y);
    settle(g, screens::pregunta);
    tap(g, first_picture_x, first_picture_y);
    settle(g, screens::resultado);
}

}  // namespace

// These texts are also what the command line is matched against and what the benchmark cases are
// called, so changing one changes how a scene is asked for.
const char* name(scene s) {
    switch (s) {
        case scene::splash_cover:
            return "splash_cover";
        case scene::splash:
            return "splash";
        case scene::splash_fade:
            return "splash_fade";
        case scene::menu:
            return "menu";
        case scene::options:
            return "options";
        case scene::question:
            return "question";
        case scene::result:
            return "result";
        case scene::grid_pulse:
            return "grid_pulse";
        case scene::grid_still:
            return "grid_still";
        case scene::level_complete:
            return "level_complete";
        case scene::exit_screen:
            return "exit_screen";
    }
    return "?";
}

double window_scale() {
    const char* s = std::getenv("PIKURO_WINDOW_SCALE");
    const double v = s ? std::atof(s) : 1;
    // atof gives 0 for text that is not a number, so such a value falls back to 1, as zero and
    // negative ones do.
    return v > 0 ? v : 1;
}

std::unique_ptr<sdl::sdl_game> reach(scene s, double scale) {
    auto g = std::make_unique<sdl::sdl_game>(scale);
    // The splash scenes are placed by frame count alone: after run(30), for example, the next
    // frame is the 31st, the first of the lettering's part.
    switch (s) {
        case scene::splash_cover:
            g->run(1);
            break;
        case scene::splash:
            g->run(30);
            break;
        case scene::splash_fade:
            g->run(84);
            break;
        case scene::exit_screen:
            settle(*g, screens::menu, 30);
            g->world->back();
            g->run(15);
            break;
        case scene::menu:
            settle(*g, screens::menu, 30);
            break;
        case scene::options:
            settle(*g, screens::menu, 30);
            tap(*g, options_x, options_y);
            g->run(5);
            break;
        case scene::question:
        case scene::result:
            // No progress is saved here, so level 1 opens straight on its first question.
            choose_level(*g, 1);
            settle(*g, screens::pregunta, 40);
            if (s == scene::result) {
                tap(*g, first_picture_x, first_picture_y);
                settle(*g, screens::resultado, 30);
            }
            break;
        case scene::grid_pulse:
        case scene::grid_still:
            sdl::save_progress(*g->files, 1, 5);
            choose_level(*g, 1);
            settle(*g, screens::niveles);
            // The frontier square is on the first page with this progress, so turning the page
            // gives a grid without the breathing square.
            if (s == scene::grid_still) {
                tap(*g, next_page_x, next_page_y);
                g->run(5);
            }
            break;
        case scene::level_complete:
            to_last_result(*g);
            tap(*g, next_x, next_y);
            settle(*g, screens::pantalla_final, 30);
            break;
    }
    return g;
}

const char* name(change c) {
    switch (c) {
        case change::splash_to_menu:
            return "splash_to_menu";
        case change::grid_arriving:
            return "grid_arriving";
        case change::first_question:
            return "first_question";
        case change::options_opening:
            return "options_opening";
        case change::adult_check_opening:
            return "adult_check_opening";
        case change::exit_screen_opening:
            return "exit_screen_opening";
        case change::grid_page:
            return "grid_page";
        case change::level_complete:
            return "level_complete";
    }
    return "?";
}

// A player's frames come a thirtieth of a second apart, and the loader's thread decodes
// in between; frames run back to back (under valgrind above all) leave it none. Before the
// player's action, the pictures asked for ahead are given the time to be decoded.
void let_pictures_decode(sdl::sdl_game& g) {
    // Waits without running frames, so the screen does not move on meanwhile. The wait is bounded
    // at 4000 times 5 ms, about 20 seconds, after which the road continues even with pictures
    // pending.
    for (int i = 0; i < 4000 && g.canvas->pictures_pending() > 0; ++i) SDL_Delay(5);
}

std::unique_ptr<sdl::sdl_game> brought_to(change c, double scale) {
    auto g = std::make_unique<sdl::sdl_game>(scale);
    switch (c) {
        case change::splash_to_menu:
            break;
        case change::grid_arriving:
        case change::grid_page:
            sdl::save_progress(*g->files, 1, 5);
            settle(*g, screens::menu, 30);
            if (c == change::grid_page) {
                choose_level(*g, 1);
                settle(*g, screens::niveles);
                let_pictures_decode(*g);
                // Tapped without a frame after it, here and in the other cases, so the first frame
                // the caller runs is the one that meets the action and its cost is counted.
                g->tap(next_page_x, next_page_y);
            } else {
                let_pictures_decode(*g);
                g->tap(level_button_x, level_button_y[0]);
            }
            break;
        case change::first_question:
            settle(*g, screens::menu, 30);
            let_pictures_decode(*g);
            g->tap(level_button_x, level_button_y[0]);
            break;
        case change::options_opening:
        case change::adult_check_opening:
            settle(*g, screens::menu, 30);
            let_pictures_decode(*g);
            g->tap(options_x, options_y);
            if (c == change::adult_check_opening) {
                // The options overlay must be open before its entry can be tapped; these frames
                // belong to the road and stay out of the measurement.
                g->run(15);
                let_pictures_decode(*g);
                g->tap(options_entry_x, options_noads_y);
            }
            break;
        case change::exit_screen_opening:
            settle(*g, screens::menu, 30);
            let_pictures_decode(*g);
            g->world->back();
            break;
        case change::level_complete:
            to_last_result(*g);
            let_pictures_decode(*g);
            g->tap(next_x, next_y);
            break;
    }
    return g;
}

bool change_over(const sdl::sdl_game& g, change c, int frames_since) {
    const auto& w = *g.world;
    // Changes that lead to another screen are judged by that screen's own frame count, so however
    // long the old screen lingers, its frames do not end the change early. The rest stay on the
    // same screen and can only be judged by the frames since the action.
    switch (c) {
        case change::splash_to_menu:
            return w.screen() == screens::menu && w.screen_frame() >= 30;
        case change::grid_arriving:
            return w.screen() == screens::niveles && w.screen_frame() >= 15;
        case change::first_question:
            return w.screen() == screens::pregunta && w.screen_frame() >= 15;
        case change::level_complete:
            return w.screen() == screens::pantalla_final && w.screen_frame() >= 15;
        default:
            return frames_since >= 15;  // an overlay or a page: it opens within a few frames
    }
}

// Needs a level not begun, since one with answers would open its grid instead of a question. It
// starts and ends on the menu, so levels can be played one after another in the same game.
void play_level(sdl::sdl_game& g, int level) {
    choose_level(g, level);
    while (true) {
        settle(g, screens::pregunta);
        tap(g, first_picture_x, first_picture_y);
        settle(g, screens::resultado);
        tap(g, next_x, next_y);
        // The result screen leads to the next question or, after the last, to the end.
        for (int i = 0; i < 40 && g.world->screen() == screens::resultado; ++i) g.frame();
        // Otherwise the next pass waits for the following question, and throws if it does not
        // come.
        if (g.world->screen() == screens::pantalla_final) break;
    }
    settle(g, screens::pantalla_final);
    tap(g, next_x, next_y);
    settle(g, screens::menu);
}

}  // namespace pikuro::bench
