// Pikuro in the browser: the game on SDL in the page's canvas. The page (web/loader.js) fetches
// the assets and mounts the save folder before main() runs; main() sets the game up and tells
// the page, which shows its "tap to start" cover. The cover's tap starts the frames, so the
// splash's timings count from the tap, and the sound is allowed by the tap.
#include <emscripten.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/sdl/app.hpp"
#include "platform/web/frame_clock.hpp"

namespace {

std::unique_ptr<pikuro::sdl::app> game;
pikuro::web::frame_clock pacing;
bool running = false;

// What the page is told.
EM_JS(void, tell_page_ready, (int ok), { window.pikuroReady(ok); });
EM_JS(void, tell_page_ended, (), { window.pikuroEnded(); });

// One animation frame of the browser: the game frames that are due.
void animation_frame() {
    for (int n = pacing.due(emscripten_get_now()); n > 0; --n) {
        game->step();
        if (game->quit()) {
            emscripten_cancel_main_loop();
            running = false;
            tell_page_ended();
            return;
        }
    }
}

}  // namespace

extern "C" {

// The cover's tap.
EMSCRIPTEN_KEEPALIVE void pikuro_web_start() {
    if (!game || running) return;
    running = true;
    pacing.restart();
    // 0: at the browser's animation frames, which stop while the page is hidden.
    emscripten_set_main_loop(animation_frame, 0, 0);
}

// The phone's back gesture or the browser's back button: the back key of the game.
EMSCRIPTEN_KEEPALIVE void pikuro_web_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

// The page was hidden (0) or shown again (1). No frames run while it is hidden.
EMSCRIPTEN_KEEPALIVE void pikuro_web_visible(int visible) {
    if (!running) return;
    if (visible) {
        pacing.restart();
        emscripten_resume_main_loop();
    } else {
        emscripten_pause_main_loop();
    }
}

}  // extern "C"

int main(int argc, char** argv) {
    pikuro::sdl::app_options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--save") == 0) options.save_folder = argv[i + 1];
        else if (std::strcmp(argv[i], "--assets") == 0) SDL_setenv("PIKURO_ASSETS", argv[i + 1], 1);
    }
    game = std::make_unique<pikuro::sdl::app>(options);
    const bool ok = game->ok();
    if (!ok) game.reset();
    tell_page_ready(ok ? 1 : 0);
    return 0;
}
