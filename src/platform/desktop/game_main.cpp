// Pikuro on the desktop: the command line, the choice of services, the window and its loop.
// On the phone the same kind of file is the shared library's SDL_main.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/desktop/command_line.hpp"
#include "platform/desktop/desktop_services.hpp"
#include "platform/sdl/app.hpp"

int main(int argc, char** argv) {
    using pikuro::desktop::command_line;
    const command_line args = pikuro::desktop::parse_command_line({argv + 1, argv + argc});
    switch (args.what) {
        case command_line::action::help:
            std::fputs(pikuro::desktop::help_text(PIKURO_VERSION).c_str(), stdout);
            return 0;
        case command_line::action::version:
            std::printf("pikuro %s\n", PIKURO_VERSION);
            return 0;
        case command_line::action::error:
            std::fprintf(stderr, "pikuro: %s\n%s\n", args.error.c_str(),
                         pikuro::desktop::usage_line().c_str());
            return 2;
        case command_line::action::play:
            break;
    }
    pikuro::sdl::app_options options;
    options.fullscreen = args.fullscreen;
    options.language = args.language;
    options.save_folder = args.save_folder;
    options.verbose = args.verbose;
    options.frame_limit = args.frame_limit;
    options.assets_folder = pikuro::desktop::assets_folder();
    options.assets_hint = pikuro::desktop::assets_hint();
    options.window_icon = pikuro::desktop::window_icon();
    if (args.scan) options.focus_scan_frames = 60;  // two seconds a step
    // The stand-ins play the phone, store and all.
    if (args.demo_services) options.store = pikuro::storefront::phone_store;
    pikuro::sdl::app game(options, pikuro::desktop::desktop_services(args.demo_services));
    if (!game.ok()) {
        std::fprintf(stderr, "pikuro: %s\n", game.failure().c_str());
        return 1;
    }
    game.run();
    return 0;
}
