#include "platform/sdl/app.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/sdl/game_assets.hpp"
#include "platform/sdl/large_blocks.hpp"
#include "platform/sdl/no_display.hpp"
#include "platform/sdl/quiet_stderr.hpp"
#include "platform/sdl/window_renderer.hpp"

namespace pikuro::sdl {
namespace {
constexpr Uint64 frame_ms_times_3 = 100;  // 30 frames a second: 100 ms per 3 frames

// Lines written whatever the verbosity: what goes wrong with the saves.
struct problem_log : debug_log {
    void line(const std::string& text) override { SDL_Log("%s", text.c_str()); }
};
problem_log problems;

// The folder given, or the app's private folder (on the phone too); see saves_folder.
std::filesystem::path save_folder(const std::string& given, debug_log& log) {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // SDL would take an empty HOME for a home at the root.
    const auto data =
        desktop_data_folder(SDL_getenv("XDG_DATA_HOME"), SDL_getenv("HOME"), "pikuro/pikuro");
    return saves_folder(given, data.empty() ? nullptr : data.c_str(), log);
#else
    char* pref = given.empty() ? SDL_GetPrefPath("pikuro", "pikuro") : nullptr;
    auto folder = saves_folder(given, pref, log);
    SDL_free(pref);
    return folder;
#endif
}

// SDL's stand-in video drivers draw nowhere; they are fine only when asked for by name.
bool invisible_video_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_getenv("SDL_VIDEODRIVER")) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// The key of keyboard play that a keyboard key stands for, if any.
std::optional<game_key> game_key_of(SDL_Keycode sym, bool shift) {
    if (sym == SDLK_TAB) return shift ? game_key::backward : game_key::forward;
    static constexpr std::pair<SDL_Keycode, game_key> keys[] = {
        {SDLK_0, game_key::digit_0},     {SDLK_KP_0, game_key::digit_0},
        {SDLK_1, game_key::choose_1},    {SDLK_KP_1, game_key::choose_1},
        {SDLK_2, game_key::choose_2},    {SDLK_KP_2, game_key::choose_2},
        {SDLK_3, game_key::choose_3},    {SDLK_KP_3, game_key::choose_3},
        {SDLK_4, game_key::choose_4},    {SDLK_KP_4, game_key::choose_4},
        {SDLK_5, game_key::digit_5},     {SDLK_KP_5, game_key::digit_5},
        {SDLK_6, game_key::digit_6},     {SDLK_KP_6, game_key::digit_6},
        {SDLK_7, game_key::digit_7},     {SDLK_KP_7, game_key::digit_7},
        {SDLK_8, game_key::digit_8},     {SDLK_KP_8, game_key::digit_8},
        {SDLK_9, game_key::digit_9},     {SDLK_KP_9, game_key::digit_9},
        {SDLK_SPACE, game_key::sound},   {SDLK_RETURN, game_key::next},
        {SDLK_KP_ENTER, game_key::next}, {SDLK_RIGHT, game_key::forward},
        {SDLK_DOWN, game_key::down},     {SDLK_LEFT, game_key::backward},
        {SDLK_UP, game_key::up},
    };
    for (const auto& [k, key] : keys)
        if (k == sym) return key;
    return std::nullopt;
}

}  // namespace

app::app(app_options options, std::unique_ptr<phone_services> services)
    : options_(std::move(options)), phone_(std::move(services)) {
    give_back_large_blocks();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const bool windowed = options_.offscreen_scale <= 0;
    bool started;
    {
        quiet_stderr quiet(!options_.verbose);  // the display probes' own complaints
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!started || (windowed && invisible_video_driver())) {
        fail(windowed ? no_display_message(SDL_getenv, SDL_GetError())
                      : std::string("SDL could not start: ") + SDL_GetError());
        return;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    ttf_open_ = TTF_Init() == 0;

    auto loaded = load_game_assets(options_.assets_folder, options_.assets_hint);
    if (!loaded.failure.empty()) {
        fail(std::move(loaded.failure));
        return;
    }
    assets_ = std::move(loaded.list);
    if (!open_output()) return;
    canvas_ = std::make_unique<canvas_host>(assets_, make_output());
    audio_ = std::make_unique<sdl_audio>(assets_, !options_.verbose);
    files_ = std::make_unique<file_storage>(save_folder(options_.save_folder, problems), &problems);
    device_ = std::make_unique<sdl_device>(options_.language, options_.store);
    device_->open_link = options_.open_link;
    device_->share_text = options_.share_text;
    device_->copies_when_sharing = options_.copies_when_sharing;
    device_->own_address = options_.own_address;
    device_->on_display_mode = [this] {
        if (window_ && options_.fullscreen)
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    };
    log_.verbose = options_.verbose;
    services_ = std::make_unique<platform>(platform{*canvas_, *audio_, *files_, *device_,
                                                    phone_->ad_service(), phone_->reviews(), log_});
    const std::uint64_t seed =
        options_.seed ? options_.seed
                      : static_cast<std::uint64_t>(
                            std::chrono::steady_clock::now().time_since_epoch().count());
    world_ = std::make_unique<game_world>(*services_, assets_, seed);
    phone_->connect(*world_);
    canvas_->output().overlay = [this](canvas& c) { phone_->draw_over(c); };
    world_->set_focus_scan(options_.focus_scan_frames);
    world_->start(screens::carga);
    ok_ = true;
}

app::~app() {
    world_.reset();
    services_.reset();
    phone_.reset();
    canvas_.reset();
    audio_.reset();
    close_renderer();
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ttf_open_) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

std::unique_ptr<sdl_canvas> app::make_output() {
    // The virtual screen fitted to the output with borders; drawn straight to it.
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(virtual_width),
                             static_cast<int>(virtual_height));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return std::make_unique<sdl_canvas>(renderer_, assets_, density_, sdl_canvas::default_budget);
}

bool app::open_software_renderer() {
    renderer_ = software_window_renderer(window_);
    if (renderer_) density_ = output_density(renderer_);
    return renderer_ != nullptr;
}

void app::close_renderer() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void app::reset_output(bool device) {
    if (!canvas_ || surface_) return;  // an offscreen surface loses nothing
    ++resets_;
    canvas_->drop_output();
    if (!device) {
        // Only what was drawn into textures is gone: the same renderer, a fresh canvas.
        canvas_->replace_output(make_output());
        return;
    }
    [[maybe_unused]] const bool software = software_renderer(renderer_);
    close_renderer();
#ifdef __EMSCRIPTEN__
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (!open_output()) {
        SDL_Log("the picture could not be made again: %s", failure_.c_str());
        return;
    }
#else
    if (!software) renderer_ = accelerated_window_renderer(window_);
    if (renderer_)
        density_ = output_density(renderer_);
    else if (!open_software_renderer()) {
        SDL_Log("the picture could not be made again: %s", SDL_GetError());
        return;
    }
#endif
    canvas_->replace_output(make_output());
}

void app::draw_background_ahead() {
    if (canvas_ && world_) canvas_->draw_ahead({background_cmd{world_->background()}});
}

bool app::waiting_for_files() const {
    return canvas_ && (canvas_->holding() || (audio_ && audio_->waits_for_files()));
}

bool app::fail(std::string why) {
    failure_ = std::move(why);
    return false;
}

// The window (or the offscreen surface) and its renderer.
bool app::open_output() {
    if (options_.offscreen_scale > 0) {
        const int w = static_cast<int>(virtual_width * options_.offscreen_scale);
        const int h = static_cast<int>(virtual_height * options_.offscreen_scale);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        density_ = options_.offscreen_scale;
    } else {
        SDL_Rect usable{0, 0, 600, 1080};
        SDL_GetDisplayUsableBounds(0, &usable);
        // The tallest window of the virtual screen's shape that fits the desktop.
        const double s = std::min(usable.w / virtual_width, (usable.h - 48) / virtual_height);
        auto open_window = [&](Uint32 density_flag) {
            window_ = SDL_CreateWindow("Pikuro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       static_cast<int>(virtual_width * s),
                                       static_cast<int>(virtual_height * s),
                                       SDL_WINDOW_RESIZABLE | density_flag);
            if (window_) set_window_icon();
            return window_ != nullptr;
        };
        if (!open_window(SDL_WINDOW_ALLOW_HIGHDPI))
            return fail(std::string("the game's window could not be opened: ") + SDL_GetError());
        renderer_ = accelerated_window_renderer(window_);
        if (!renderer_) {
            // The software renderer draws into the window's surface, which is in window
            // units: on a window of the screen's own pixels (a phone's browser without
            // WebGL) its picture would fill only a corner. A window in its units is filled.
            SDL_DestroyWindow(window_);
            if (!open_window(0))
                return fail(std::string("the game's window could not be opened: ") +
                            SDL_GetError());
            open_software_renderer();
        }
        if (renderer_) density_ = output_density(renderer_);
    }
    if (!renderer_) return fail(std::string("nothing to draw with: ") + SDL_GetError());
    return true;
}

void app::set_window_icon() {
    if (options_.window_icon.empty()) return;
    SDL_RWops* rw = SDL_RWFromConstMem(options_.window_icon.data(),
                                       static_cast<int>(options_.window_icon.size()));
    if (SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

void app::toggle_fullscreen() {
    if (!window_) return;
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

input_target& app::input() {
    if (input_target* taker = phone_->capture()) return *taker;
    return *world_;
}

void app::went_away() {
    if (away_) return;
    away_ = true;
    audio_->suspend();
}

void app::came_back() {
    if (!away_) return;
    away_ = false;
    audio_->wake();
    canvas_->output().invalidate();
}

void app::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            // A renderer of the window with a logical size has SDL give events in virtual
            // units.
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input().press(e.button.x, e.button.y);
            else
                input().release(e.button.x, e.button.y);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) input().move(e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // With a logical size set, SDL gives finger positions as fractions of it.
            const double vx = e.tfinger.x * virtual_width, vy = e.tfinger.y * virtual_height;
            if (e.type == SDL_FINGERDOWN)
                input().press(vx, vy);
            else if (e.type == SDL_FINGERUP)
                input().release(vx, vy);
            else
                input().move(vx, vy);
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE)
                input().back();
            if (e.key.keysym.sym == SDLK_F11) toggle_fullscreen();
            if (auto k = game_key_of(e.key.keysym.sym, (e.key.keysym.mod & KMOD_SHIFT) != 0))
                input().key(*k);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                    canvas_->output().invalidate();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    // A larger or smaller window, or a denser screen: pictures and texts at
                    // the new density.
                    density_ = output_density(renderer_);
                    canvas_->output().set_density(density_);
                    canvas_->output().invalidate();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    went_away();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    came_back();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
            reset_output(false);
            break;
        case SDL_RENDER_DEVICE_RESET:
            reset_output(true);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            went_away();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            came_back();
            break;
        default:
            break;
    }
}

bool app::step() {
    if (quit_) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    audio_->update(SDL_GetTicks64());
    if (waiting_for_files()) {
        // The game stands still until what its last frame needs is there; the page goes on.
        canvas_->keep_waiting();
        return true;
    }
    ++frames_;
    // The stand-ins answer after real delays; offscreen (screenshots) frames run as fast as
    // they can, so there time is counted by frames, and pictures come out the same each run.
    phone_->poll(surface_ ? frames_ * frame_ms_times_3 / 3 : SDL_GetTicks64());
    world_->frame();
    if (world_->ended() || (options_.frame_limit && frames_ >= options_.frame_limit)) quit_ = true;
    return !quit_;
}

void app::run() {
    Uint64 start = SDL_GetTicks64(), frames = 0;
    while (step()) {
        ++frames;
        // Frame n is due at start + n * 33.3 ms; fall back in step if far behind.
        const Uint64 due = start + frames * frame_ms_times_3 / 3;
        const Uint64 now = SDL_GetTicks64();
        if (due > now)
            SDL_Delay(static_cast<Uint32>(due - now));
        else if (now - due > 500)
            start = now, frames = 0;
    }
}

bool app::save_png(const std::string& path) {
    return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0;
}

}  // namespace pikuro::sdl
