#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "interfaces/phone_services.hpp"
#include "interfaces/platform.hpp"
#include "platform/files/file_storage.hpp"
#include "platform/sdl/canvas_host.hpp"
#include "platform/sdl/presenter.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/sdl_device.hpp"
#include "runtime/manifest.hpp"
#include "shell/game_world.hpp"

namespace pikuro::sdl {

struct app_options {
    // Draw into an offscreen surface of this many pixels per virtual pixel instead of a window.
    double offscreen_scale = 0;
    std::string assets_folder;      // where the assets are ("" on the phone: the package's)
    std::string assets_hint;        // what to do when they are missing, ends that message
    std::string save_folder;        // default: SDL_GetPrefPath
    std::string language;           // default: the system's
    std::uint64_t seed = 0;         // default: from the clock
    bool fullscreen = false;        // desktop: a window fitted to the screen unless asked
    bool verbose = false;           // the game's debug log goes to the terminal
    std::uint64_t frame_limit = 0;  // ends the run after this many frames (0: no limit)
    std::span<const unsigned char> window_icon;  // a PNG file's bytes (none on the phone)
    // Where the game was got from: what its options can do (the phone's root: the store).
    storefront store = storefront::desktop;
    // One-switch play: the focus steps forward by itself every this many frames (0: never).
    int focus_scan_frames = 0;
    // How the device opens a web address and shares a text, when not as on the desktop
    // (the browser's root gives the browser's new tab and share sheet).
    std::function<void(const std::string&)> open_link, share_text;
    // Whether sharing copies the text rather than opening a share sheet, and the address of
    // the game's own page (the browser's root: its answers; elsewhere the device's own).
    std::function<bool()> copies_when_sharing;
    std::function<std::string()> own_address;
};

// The real game on SDL: window (or offscreen surface), renderer, mixer, files and device,
// with the phone services that the platform's composition root hands it. One call of step()
// is one frame; run() is the desktop's loop around it at 30 frames a second.
class app {
public:
    app(app_options options, std::unique_ptr<phone_services> services);
    ~app();
    app(const app&) = delete;
    app& operator=(const app&) = delete;

    // False when SDL, the window or the assets could not be set up; failure() says why.
    bool ok() const { return ok_; }
    // One line for the player: what is missing and what to do about it.
    const std::string& failure() const { return failure_; }
    // Handles pending window and input events, then runs one frame. False once the game
    // has ended (the window closed, the game ended itself or the frame limit was reached).
    bool step();
    // Calls step() at 30 frames a second until it returns false.
    void run();
    bool quit() const { return quit_; }
    game_world& game() { return *world_; }
    // Where input goes: whatever takes all input just now (a full-screen ad), or the game.
    input_target& input();
    // Writes the offscreen picture to a PNG file.
    bool save_png(const std::string& path);
    // Makes the first screen's background picture ahead, before the first frame (while the
    // browser's cover stands over the game): decoding it is the first frames' largest work.
    void draw_background_ahead();
    // True while the game waits for files that have not arrived (see canvas_host): its
    // frames stand still, while events are handled and the waiting sign moves.
    bool waiting_for_files() const;
    // The renderer's textures were lost (`device` false: only those drawn into), or the
    // whole graphics device and it is back: then a new renderer too (on the web, where the
    // page's event handlers go with the old drawing context, a new window as well). Either
    // way a new canvas makes every picture and text again from its file, and the screen is
    // drawn as it was.
    void reset_output(bool device);
    // Steps that waited for files, and output resets, so far.
    std::size_t steps_waited() const { return canvas_ ? canvas_->steps_waited() : 0; }
    int output_resets() const { return resets_; }

private:
    bool open_output();
    // SDL's software renderer for the window, drawing straight into its surface (false
    // when it cannot be made).
    bool open_software_renderer();
    void close_renderer();
    // The renderer's canvas, on the virtual screen.
    std::unique_ptr<sdl_canvas> make_output();
    void set_window_icon();
    void handle(const SDL_Event& e);
    void toggle_fullscreen();
    // The window was hidden (minimised, or the app sent to the background) or shown again.
    void went_away();
    void came_back();
    bool fail(std::string why);

    app_options options_;
    std::unique_ptr<phone_services> phone_;
    bool ok_ = false, quit_ = false, away_ = false;
    std::string failure_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    double density_ = 1;
    manifest assets_;
    std::unique_ptr<canvas_host> canvas_;
    std::unique_ptr<sdl_audio> audio_;
    std::unique_ptr<file_storage> files_;
    std::unique_ptr<sdl_device> device_;
    sdl_log log_;
    std::unique_ptr<platform> services_;
    std::unique_ptr<game_world> world_;
    bool ttf_open_ = false;
    std::uint64_t frames_ = 0;  // frames run; offscreen, also the services' clock
    int resets_ = 0;
};

}  // namespace pikuro::sdl
