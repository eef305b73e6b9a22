#include "platform/sdl/app.hpp"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/sdl/asset_files.hpp"

namespace pikuro::sdl {
namespace {
constexpr Uint64 frame_ms_times_3 = 100;  // 30 frames a second: 100 ms per 3 frames

// The folder given, or the app's private folder (on the phone too).
std::filesystem::path save_folder(const std::string& given) {
    if (!given.empty()) return given;
    char* pref = SDL_GetPrefPath("pikuro", "pikuro");
    if (!pref) return std::filesystem::current_path();
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder;
}
}

app::app(app_options options) : options_(std::move(options)) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("SDL could not start: %s", SDL_GetError());
        return;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    ttf_open_ = TTF_Init() == 0;
    mixer_open_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!mixer_open_) SDL_Log("no sound: %s", Mix_GetError());
    Mix_Init(MIX_INIT_OGG);

#ifdef PIKURO_ASSETS_DIR
    if (!SDL_getenv("PIKURO_ASSETS")) set_asset_root(PIKURO_ASSETS_DIR);
#endif
    if (const char* dir = SDL_getenv("PIKURO_ASSETS")) set_asset_root(dir);
    auto text = read_asset_text("manifest.txt");
    if (!text) {
        SDL_Log("the asset manifest could not be read");
        return;
    }
    assets_ = manifest::parse(*text);

    double density = 1;
    if (options_.offscreen_scale > 0) {
        const int w = static_cast<int>(virtual_width * options_.offscreen_scale);
        const int h = static_cast<int>(virtual_height * options_.offscreen_scale);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        density = options_.offscreen_scale;
    } else {
        SDL_Rect usable{0, 0, 600, 1080};
        SDL_GetDisplayUsableBounds(0, &usable);
        // The tallest window of the virtual screen's shape that fits the desktop.
        const double s = std::min(usable.w / virtual_width, (usable.h - 48) / virtual_height);
        window_ = SDL_CreateWindow("Pikuro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(virtual_width * s), static_cast<int>(virtual_height * s),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer_ && window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        int ow = 0, oh = 0;
        if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        density = std::max(1.0, std::min(ow / virtual_width, oh / virtual_height));
    }
    if (!renderer_) {
        SDL_Log("no renderer: %s", SDL_GetError());
        return;
    }
    // The virtual screen fitted to the output with borders; drawn straight to it.
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(virtual_width), static_cast<int>(virtual_height));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    canvas_ = std::make_unique<sdl_canvas>(renderer_, assets_, density);
    audio_ = std::make_unique<sdl_audio>(assets_);
    files_ = std::make_unique<file_storage>(save_folder(options_.save_folder));
    device_ = std::make_unique<sdl_device>(options_.language);
    device_->on_display_mode = [this] {
        if (window_ && options_.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    };
    ads_ = std::make_unique<sim::sim_ads>();
    review_ = std::make_unique<sim::sim_review>();
    services_ = std::make_unique<platform>(platform{*canvas_, *audio_, *files_, *device_, *ads_, *review_, log_});
    const std::uint64_t seed = options_.seed
        ? options_.seed
        : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    world_ = std::make_unique<game_world>(*services_, assets_, seed);
    ads_->connect(*world_);
    review_->connect(*world_);
    canvas_->overlay = [this](canvas& c) { ads_->draw(c); };
    world_->start(screens::carga);
    ok_ = true;
}

app::~app() {
    world_.reset();
    services_.reset();
    canvas_.reset();
    audio_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (mixer_open_) Mix_CloseAudio();
    Mix_Quit();
    if (ttf_open_) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

void app::toggle_fullscreen() {
    if (!window_) return;
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void app::handle(const SDL_Event& e) {
    auto& w = *world_;
    // While the stand-in's interstitial covers the game, it takes all input.
    const bool ad = ads_->covering();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                ad ? ads_->press(e.button.x, e.button.y) : w.press(e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                ad ? ads_->release(e.button.x, e.button.y) : w.release(e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                ad ? ads_->move(e.motion.x, e.motion.y) : w.move(e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // With a logical size set, SDL gives finger positions as fractions of it.
            const double vx = e.tfinger.x * virtual_width, vy = e.tfinger.y * virtual_height;
            if (e.type == SDL_FINGERDOWN) ad ? ads_->press(vx, vy) : w.press(vx, vy);
            else if (e.type == SDL_FINGERUP) ad ? ads_->release(vx, vy) : w.release(vx, vy);
            else ad ? ads_->move(vx, vy) : w.move(vx, vy);
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE)
                ad ? ads_->back() : w.back();
            if (e.key.keysym.sym == SDLK_F11) toggle_fullscreen();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                canvas_->invalidate();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            audio_->suspend();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            audio_->wake();
            canvas_->invalidate();
            break;
        default:
            break;
    }
}

void app::step() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    audio_->update(SDL_GetTicks64());
    // The stand-ins answer after real delays; offscreen (screenshots) frames run as fast as
    // they can, so there time is counted by frames, and pictures come out the same each run.
    const std::uint64_t now = surface_ ? ++offscreen_frames_ * frame_ms_times_3 / 3 : SDL_GetTicks64();
    ads_->poll(now);
    review_->poll(now);
    world_->frame();
    if (world_->ended()) quit_ = true;
}

void app::run() {
    Uint64 start = SDL_GetTicks64(), frames = 0;
    while (!quit_) {
        step();
        ++frames;
        // Frame n is due at start + n * 33.3 ms; fall back in step if far behind.
        const Uint64 due = start + frames * frame_ms_times_3 / 3;
        const Uint64 now = SDL_GetTicks64();
        if (due > now) SDL_Delay(static_cast<Uint32>(due - now));
        else if (now - due > 500) start = now, frames = 0;
    }
}

bool app::save_png(const std::string& path) {
    return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0;
}

}  // namespace pikuro::sdl
