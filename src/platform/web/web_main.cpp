// Pikuro in the browser: the composition root of the web build. The game on SDL in the page's
// canvas, with no phone services (no ad network, no app store on the web). The page
// (web/loader.js) fetches the splash's assets and mounts the save folder before main() runs;
// main() sets the game up and tells the page, which shows its "tap to start" cover. The
// cover's tap starts the frames, so the splash's timings count from the tap, and its sound
// is allowed by the tap.
#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/browser/browser_device.hpp"
#include "platform/none/no_services.hpp"
#include "platform/sdl/app.hpp"
#include "platform/web/frame_clock.hpp"
#include "platform/web/web_game.hpp"

namespace {

std::unique_ptr<pikuro::sdl::app> game;
pikuro::web::frame_clock pacing;
bool running = false;
bool paced = true;  // false: frames run only when the page asks (pikuro_web_step)

EM_JS(void, tell_page_ready, (int ok, const char* why),
      { window.pikuroReady(ok, UTF8ToString(why)); });
EM_JS(void, tell_page_ended, (), { window.pikuroEnded(); });

// One game frame; false once the game has ended, which the page is told.
bool one_frame() {
    if (game->step()) return true;
    emscripten_cancel_main_loop();
    running = false;
    tell_page_ended();
    return false;
}

// One animation frame of the browser: the game frames that are due.
void animation_frame() {
    for (int n = pacing.due(emscripten_get_now()); n > 0; --n)
        if (!one_frame()) return;
}

}  // namespace

namespace pikuro::web {
sdl::app* running_game() { return game.get(); }
}  // namespace pikuro::web

extern "C" {

// The cover's tap.
EMSCRIPTEN_KEEPALIVE void pikuro_web_start() {
    if (!game || running) return;
    running = true;
    if (!paced) return;
    pacing.restart();
    // At the browser's animation frames, which stop while the page is hidden.
    emscripten_set_main_loop(animation_frame, 0, 0);
}

// Runs `frames` game frames at once, for a page that drives the frames itself (the browser
// tests, to take the same frames as the desktop's screenshot tool).
EMSCRIPTEN_KEEPALIVE void pikuro_web_step(int frames) {
    if (!game || !running || paced) return;
    while (frames-- > 0 && one_frame()) {
    }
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

// The page was hidden (0) or shown again (1). No frames run while it is hidden; the page
// stops and restarts the sound output itself.
EMSCRIPTEN_KEEPALIVE void pikuro_web_visible(int visible) {
    if (!running || !paced) return;
    if (visible) {
        pacing.restart();
        emscripten_resume_main_loop();
    } else {
        emscripten_pause_main_loop();
    }
}

}  // extern "C"

// The page passes: --assets FOLDER --save FOLDER [--seed N] [--manual-frames].
int main(int argc, char** argv) {
    pikuro::sdl::app_options options;
    // The browser opens addresses in a new tab and shares through its own share sheet.
    options.open_link = pikuro::browser::open_in_new_tab;
    options.share_text = pikuro::browser::share_text;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--assets" && has_value)
            options.assets_folder = argv[++i];
        else if (a == "--save" && has_value)
            options.save_folder = argv[++i];
        else if (a == "--seed" && has_value)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--manual-frames")
            paced = false;
    }
    game = std::make_unique<pikuro::sdl::app>(options, std::make_unique<pikuro::no_services>());
    const bool ok = game->ok();
    const std::string why = ok ? "" : game->failure();
    if (!ok) game.reset();
    tell_page_ready(ok ? 1 : 0, why.c_str());
    return 0;
}
