#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/file_storage.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/sdl_device.hpp"
#include "platform/sim/sim_ads.hpp"
#include "runtime/manifest.hpp"
#include "shell/game_world.hpp"

namespace pikuro::sdl {

struct app_options {
    // Draw into an offscreen surface of this many pixels per virtual pixel instead of a window.
    double offscreen_scale = 0;
    std::string save_folder;        // default: SDL_GetPrefPath
    std::string language;           // default: the system's
    std::uint64_t seed = 0;         // default: from the clock
    bool fullscreen = false;        // desktop: a window fitted to the screen unless asked
};

// The real game on SDL: window (or offscreen surface), renderer, mixer, files, the
// desktop stand-ins for phone services, and the frame loop at 30 frames a second.
class app {
public:
    explicit app(app_options options);
    ~app();
    app(const app&) = delete;
    app& operator=(const app&) = delete;

    // False when SDL or the assets could not be set up (the reason is logged).
    bool ok() const { return ok_; }
    // Runs until the game ends or the window is closed.
    void run();
    // Handles pending window and input events, then runs one frame.
    void step();
    bool quit() const { return quit_; }
    game_world& game() { return *world_; }
    // Writes the offscreen picture to a PNG file.
    bool save_png(const std::string& path);

private:
    void handle(const SDL_Event& e);
    void toggle_fullscreen();

    app_options options_;
    bool ok_ = false, quit_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    manifest assets_;
    std::unique_ptr<sdl_canvas> canvas_;
    std::unique_ptr<sdl_audio> audio_;
    std::unique_ptr<file_storage> files_;
    std::unique_ptr<sdl_device> device_;
    std::unique_ptr<sim::sim_ads> ads_;
    std::unique_ptr<sim::sim_review> review_;
    sdl_log log_;
    std::unique_ptr<platform> services_;
    std::unique_ptr<game_world> world_;
    bool mixer_open_ = false, ttf_open_ = false;
    std::uint64_t offscreen_frames_ = 0;  // the stand-ins' clock when drawing offscreen
};

}  // namespace pikuro::sdl
