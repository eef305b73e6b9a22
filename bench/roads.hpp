#pragma once
#include <memory>
#include <string>

#include "sdl/support/sdl_game.hpp"

namespace pikuro::bench {

// The screens the drawing benchmarks look at.
enum class scene {
    splash,          // the lettering fading in
    menu,            // title, level buttons, rising notes
    options,         // the options overlay over the menu
    question,        // four pictures and the prompt
    result,          // the verdict and the correct picture
    grid_pulse,      // a page of the question grid with the frontier square breathing
    grid_still,      // a page of the question grid without it
    level_complete,  // the level-complete screen with falling hearts
};

const char* name(scene s);

// A fresh game on the real SDL canvas, brought to `s` the way a player gets there.
std::unique_ptr<sdl::sdl_game> reach(scene s, double scale = 1);

// From the menu: plays every question of `level` (always picking the top-left picture),
// through the level-complete screen and back to the menu.
void play_level(sdl::sdl_game& g, int level);

}  // namespace pikuro::bench
