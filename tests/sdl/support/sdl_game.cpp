#include "sdl/support/sdl_game.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <vector>

#include "platform/sdl/asset_files.hpp"
#include "platform/sdl/large_blocks.hpp"
#include "platform/sdl/window_renderer.hpp"
#include "progress/base64.hpp"
#include "progress/lista_text.hpp"
#include "progress/progreso.hpp"

namespace pikuro::sdl {

sdl_session::sdl_session(double scale) {
    give_back_large_blocks();  // as the game does
    // The last 0 keeps a driver already set in the environment, so a real display can be chosen
    // from outside; SDL_Init reads these, so they come first.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(SDL_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    TTF_Init();
    set_asset_root(PIKURO_ASSETS_DIR);
    assets = manifest::parse(read_asset_text("manifest.txt").value_or(""));
    // PIKURO_SHOWN_WINDOW=1 maps the window, so that on a real display (SDL_VIDEODRIVER=x11)
    // every present copies the picture to it, as a player's window does; an unmapped window's
    // copy is dropped by the display server.
    const char* shown = SDL_getenv("PIKURO_SHOWN_WINDOW");
    const Uint32 flags = shown && shown[0] == '1' ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow("pikuro", 0, 0, static_cast<int>(virtual_width * scale),
                              static_cast<int>(virtual_height * scale), flags);
    if (window) renderer = software_window_renderer(window);
    if (!renderer) throw std::runtime_error(SDL_GetError());
    // Drawing stays in virtual coordinates whatever the scale: at 1.5 the window is half as large
    // again each way, and SDL stretches to fit.
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(virtual_width),
                             static_cast<int>(virtual_height));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

sdl_session::~sdl_session() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

void sdl_session::empty_frame() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

sdl_game::sdl_game(double scale, std::string language, std::uint64_t seed,
                   std::filesystem::path save_folder)
    : session(scale), folder(std::move(save_folder)) {
    if (folder.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pikuro-sdl-XXXXXX").string();
        // mkdtemp replaces the X's in place, so afterwards pattern holds the name of the folder it
        // made.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        folder = pattern;
        // Marks the folder for removal at the end; one given by the caller is left alone.
        own_folder_ = true;
    }
    canvas =
        std::make_unique<sdl_canvas>(session.renderer, session.assets,
                                     output_density(session.renderer), sdl_canvas::default_budget);
    sound = std::make_unique<sdl_audio>(session.assets);
    files = std::make_unique<file_storage>(folder);
    device.language_code = std::move(language);
    services =
        std::make_unique<platform>(platform{*canvas, *sound, *files, device, ads, review, log});
    world = std::make_unique<game_world>(*services, session.assets, seed);
    // Connected before the first screen starts, so that its requests already have somewhere to
    // answer.
    ads.connect(*world);
    review.connect(*world);
    // The lambda keeps `this`, so the game must stay at one address while the canvas can call it.
    canvas->overlay = [this](pikuro::canvas& c) { ads.draw(c); };
    world->start(screens::carga);
}

sdl_game::~sdl_game() {
    // The world goes before the canvas and sound it was built on, and all three before the
    // session, a member whose destructor shuts SDL down after this body.
    world.reset();
    canvas.reset();
    sound.reset();
    if (own_folder_) {
        // With an error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}

void sdl_game::frame() {
    if (close_ads && ads.covering()) {
        const double x = (sim::sim_ads::close_x1 + sim::sim_ads::close_x2) / 2;
        const double y = (sim::sim_ads::close_y1 + sim::sim_ads::close_y2) / 2;
        ads.press(x, y);
        ads.release(x, y);
    }
    // Multiplied before dividing, so the rounding never adds up: frames 1, 2 and 3 fall at 33, 66
    // and 100 ms.
    const std::uint64_t now = ++frames_ * 100 / 3;  // 30 frames a second
    sound->update(now);
    ads.poll(now);
    review.poll(now);
    world->frame();
}

void sdl_game::run(int frames) {
    for (int i = 0; i < frames; ++i) frame();
}

// Checks before each frame, so a screen already reached costs none; the check after the loop
// counts the last frame allowed. False means the limit ran out.
bool sdl_game::run_until(const std::string& screen, int frame_number, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (world->screen() == screen && static_cast<int>(world->screen_frame()) >= frame_number)
            return true;
        frame();
    }
    return world->screen() == screen && static_cast<int>(world->screen_frame()) >= frame_number;
}

void save_progress(storage& files, int level, int frontier) {
    std::vector<int> results(questions_per_level, 0);
    // Fills the questions before the frontier with alternating results: frontier 4 gives 0, 1, 0
    // and zeros after. A frontier of 1 or less leaves all zero, and one past the end stops at the
    // last question.
    for (int i = 0; i + 1 < frontier && i < questions_per_level; ++i)
        results[static_cast<std::size_t>(i)] = i % 2;
    const auto names = files_of_level(level);
    files.write(names.nom_fich, base64_encode(std::to_string(frontier)));
    files.write(names.nom_fich_punt, base64_encode(write_lista(results)));
}

}  // namespace pikuro::sdl
