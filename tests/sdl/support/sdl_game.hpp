#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "interfaces/platform.hpp"
#include "platform/files/file_storage.hpp"
#include "platform/headless/scripted_device.hpp"
#include "platform/sdl/presenter.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sim/sim_ads.hpp"
#include "runtime/manifest.hpp"
#include "shell/game_world.hpp"

namespace pikuro::sdl {

// SDL with its image, font and mixer companions, and a window of the virtual screen's
// size times `scale` drawn by SDL's software renderer (as the game chooses it) on SDL's dummy
// video driver (unless
// another driver is chosen, and then PIKURO_SHOWN_WINDOW=1 maps the window): what a desktop
// player's machine does without a graphics card, short of the copy to the display.
struct sdl_session {
    explicit sdl_session(double scale = 1);
    ~sdl_session();
    sdl_session(const sdl_session&) = delete;
    sdl_session& operator=(const sdl_session&) = delete;

    // Clears and presents the window: a frame that draws nothing.
    void empty_frame();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    manifest assets;
};

// The real game on the real SDL canvas and mixer, with the desktop stand-ins for the ads
// and the review prompt, saving into a folder of its own, driven frame by frame. The
// stand-ins' clock counts frames, so every run is the same.
class sdl_game {
public:
    // `save_folder`: where progress is kept (a fresh temporary folder when empty).
    explicit sdl_game(double scale = 1, std::string language = "es", std::uint64_t seed = 1,
                      std::filesystem::path save_folder = {});
    ~sdl_game();
    sdl_game(const sdl_game&) = delete;
    sdl_game& operator=(const sdl_game&) = delete;

    // Runs one frame; an interstitial that covers the game is closed as a player would,
    // unless `close_ads` is false.
    void frame();
    void run(int frames);
    // Runs until the current screen is `screen` and has run `frame` frames (false if it
    // does not get there within `limit` frames).
    bool run_until(const std::string& screen, int frame = 1, int limit = 3000);
    void tap(double x, double y) { world->press(x, y), world->release(x, y); }

    sdl_session session;
    std::filesystem::path folder;
    std::unique_ptr<sdl_canvas> canvas;
    std::unique_ptr<sdl_audio> sound;
    std::unique_ptr<file_storage> files;
    scripted_device device;
    sim::sim_ads ads;
    sim::sim_review review;
    memory_log log;
    bool close_ads = true;
    std::unique_ptr<platform> services;
    std::unique_ptr<game_world> world;

private:
    bool own_folder_ = false;
    std::uint64_t frames_ = 0;
};

// Writes a level's progress files so that its frontier is question `frontier`, answers
// alternating right and wrong before it.
void save_progress(storage& files, int level, int frontier);

}  // namespace pikuro::sdl
