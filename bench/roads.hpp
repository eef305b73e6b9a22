#pragma once
#include <memory>
#include <string>

#include "sdl/support/sdl_game.hpp"

namespace pikuro::bench {

// The screens the drawing benchmarks look at.
enum class scene {
    splash_cover,    // the splash's black cover lifting (its frames 2 to 30)
    splash,          // the lettering fading in (frames 31 to 84)
    splash_fade,     // the splash's fade to the menu
    menu,            // title, level buttons, rising notes
    options,         // the options overlay over the menu
    question,        // four pictures and the prompt
    result,          // the verdict and the correct picture
    grid_pulse,      // a page of the question grid with the frontier square breathing
    grid_still,      // a page of the question grid without it
    level_complete,  // the level-complete screen with falling hearts
    exit_screen,     // the exit screen over the menu
};
inline constexpr int scene_count = static_cast<int>(scene::exit_screen) + 1;

const char* name(scene s);

// A fresh game on the real SDL canvas, brought to `s` the way a player gets there.
// The window's size as PIKURO_WINDOW_SCALE asks: the virtual screen's times it (1 when unset).
double window_scale();

std::unique_ptr<sdl::sdl_game> reach(scene s, double scale = window_scale());

// The moments a screen changes: what is asked of the frames from the player's action until
// the new screen stands.
enum class change {
    splash_to_menu,       // from the start to the menu's 30th frame
    grid_arriving,        // a level with answers chosen on the menu: its grid
    first_question,       // a level not begun chosen on the menu: its first question
    options_opening,      // the options overlay over the menu
    adult_check_opening,  // an entry of the options that asks an adult first
    exit_screen_opening,  // the back key on the menu
    grid_page,            // the grid's arrow to its second page
    level_complete,       // the last question's result to the level-complete screen
};
inline constexpr int change_count = static_cast<int>(change::level_complete) + 1;

const char* name(change c);
// A fresh game brought to just before `c`, with the player's action done for the frames
// that follow (none for the splash, which starts the game).
std::unique_ptr<sdl::sdl_game> brought_to(change c, double scale = window_scale());
// True once the frames of `c` are over: the new screen stands, its fade ended.
bool change_over(const sdl::sdl_game& g, change c, int frames_since);

// From the menu: plays every question of `level` (always picking the top-left picture),
// through the level-complete screen and back to the menu.
void play_level(sdl::sdl_game& g, int level);

}  // namespace pikuro::bench
