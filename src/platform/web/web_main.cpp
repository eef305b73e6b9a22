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
#include "platform/sdl/asset_files.hpp"
#include "platform/web/frame_clock.hpp"
#include "platform/web/frame_work.hpp"
#include "platform/web/next_files.hpp"
#include "platform/web/web_game.hpp"

namespace {

std::unique_ptr<pikuro::sdl::app> game;
pikuro::web::frame_clock pacing;
pikuro::web::frame_work work;
pikuro::web::next_files next;
bool running = false;
bool paced = true;  // false: frames run only when the page asks (pikuro_web_step)

// The bodies are JavaScript: clang-format would break them.
// clang-format off
EM_JS(void, tell_page_ready, (int ok, const char* why),
      { window.pikuroReady(ok, UTF8ToString(why)); });
EM_JS(void, tell_page_ended, (), { window.pikuroEnded(); });
// The page fetches the assets while the game runs (web/loader.js).
EM_JS(int, page_has_file, (const char* path), { return window.pikuroFiles.has(UTF8ToString(path)) ? 1 : 0; });
EM_JS(void, page_wants_file, (const char* path, int waiting), { window.pikuroFiles.want(UTF8ToString(path), !!waiting); });
// clang-format on

// One game frame; false once the game has ended, which the page is told.
bool one_frame() {
    const double start = emscripten_get_now();
    const bool waited = game->waiting_for_files();
    if (!game->step()) {
        emscripten_cancel_main_loop();
        running = false;
        tell_page_ended();
        return false;
    }
    if (!waited) work.add(emscripten_get_now() - start);
    next.look(game->game());
    return true;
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

// The page's drawing context was lost and is back (web/loader.js lets it come back): the
// game makes its picture again, as after a reset of the graphics device anywhere.
EMSCRIPTEN_KEEPALIVE void pikuro_web_context_restored() {
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&e);
}

// The game's own work per frame, in milliseconds, and how long it waited for files:
// "frames mean p95 max waited_steps resets".
EMSCRIPTEN_KEEPALIVE const char* pikuro_web_work() {
    static std::string text;
    text = work.summary() + " " + std::to_string(game ? game->steps_waited() : 0) + " " +
           std::to_string(game ? game->output_resets() : 0);
    return text.c_str();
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
    options.store = pikuro::storefront::browser;
    // The browser opens addresses in a new tab and shares through its own share sheet.
    options.open_link = pikuro::browser::open_in_new_tab;
    options.share_text = pikuro::browser::share_text;
    options.copies_when_sharing = pikuro::browser::shares_by_copying;
    options.own_address = pikuro::browser::page_address;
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
    // Keys reach the game only while its canvas has the focus (from the cover's tap on): the
    // page's own controls, the cover's call to tap first, keep Tab, Enter and Space.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    pikuro::sdl::set_arrivals(
        [](const std::string& path) { return page_has_file(path.c_str()) != 0; },
        [](const std::string& path, bool waiting) {
            page_wants_file(path.c_str(), waiting ? 1 : 0);
        });
    game = std::make_unique<pikuro::sdl::app>(options, std::make_unique<pikuro::no_services>());
    const bool ok = game->ok();
    if (ok) game->draw_background_ahead();  // under the cover, while it waits for its tap
    const std::string why = ok ? "" : game->failure();
    if (!ok) game.reset();
    tell_page_ready(ok ? 1 : 0, why.c_str());
    return 0;
}
