// What the page can read of the running game: the browser tests use it to follow the game
// screen by screen, and it is there for a look from the browser's console.
#include <emscripten.h>

#include <cstddef>
#include <string>

#include "content/banks.hpp"
#include "platform/web/web_game.hpp"
#include "screens/play/pregunta.hpp"

extern "C" {

// The current screen's name ("" before the game is set up).
EMSCRIPTEN_KEEPALIVE const char* pikuro_web_screen() {
    static std::string name;
    auto* game = pikuro::web::running_game();
    name = game ? game->game().screen() : "";
    return name.c_str();
}

// The current background picture: it tells the menu's states apart (plain, under the options
// overlay or the exit screen, under the rate prompt).
EMSCRIPTEN_KEEPALIVE const char* pikuro_web_background() {
    static std::string name;
    auto* game = pikuro::web::running_game();
    name = game ? game->game().background() : "";
    return name.c_str();
}

// Frames run since the start.
EMSCRIPTEN_KEEPALIVE double pikuro_web_frame() {
    auto* game = pikuro::web::running_game();
    return game ? static_cast<double>(game->game().frame_number()) : 0;
}

// On the question screen, the place (0 top left, 1 top right, 2 bottom left, 3 bottom right)
// of the tile with the right picture; -1 elsewhere.
EMSCRIPTEN_KEEPALIVE int pikuro_web_right_place() {
    auto* game = pikuro::web::running_game();
    if (!game) return -1;
    auto& world = game->game();
    std::string right;
    pikuro::load_answer(world.state, right);
    for (auto* tile : world.all<pikuro::casilla>()) {
        if (tile->dato != right) continue;
        const auto& places = pikuro::main_pregunta::places;
        for (std::size_t i = 0; i < places.size(); ++i)
            if (tile->x == places[i][0] && tile->y == places[i][1]) return static_cast<int>(i);
    }
    return -1;
}

}  // extern "C"
