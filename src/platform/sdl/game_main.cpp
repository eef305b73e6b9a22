// Pikuro: the game on SDL. On the phone this is the shared library's SDL_main.
#include <SDL.h>

#include <cstring>

#include "platform/sdl/app.hpp"

int main(int argc, char** argv) {
    pikuro::sdl::app_options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fullscreen") == 0) options.fullscreen = true;
        else if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc) options.language = argv[++i];
        else if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc) options.save_folder = argv[++i];
    }
    pikuro::sdl::app game(options);
    if (!game.ok()) return 1;
    game.run();
    return 0;
}
