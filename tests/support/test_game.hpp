#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/platform.hpp"
#include "platform/files/file_storage.hpp"
#include "platform/headless/fake_audio.hpp"
#include "platform/headless/recording_canvas.hpp"
#include "platform/headless/scripted_ads.hpp"
#include "platform/headless/scripted_device.hpp"
#include "shell/game_world.hpp"

namespace pikuro::testing {

// The real asset manifest, read once.
const manifest& assets();

// What watches every save of the test storages in a process (the kill runs: fuzz/kills):
// told before a write begins, when its temporary file is complete, and when it is in place.
struct save_watch {
    virtual ~save_watch() = default;
    virtual void writing(const std::string& name, const std::string& text) = 0;
    virtual void stage() = 0;  // one of the steps of a save: a kill here must lose nothing
    virtual void removing(const std::string& name) = 0;
    static save_watch*& current() {
        static save_watch* w = nullptr;
        return w;
    }
};

// Storage in a temporary folder, with a switch that makes the next writes fail between
// writing the temporary file and moving it into place, as a crash there would.
class temp_storage : public file_storage {
public:
    explicit temp_storage(std::filesystem::path folder, debug_log* log = nullptr)
        : file_storage(std::move(folder), log) {}
    bool crash_before_rename = false;
    // When set, that many more writes succeed and every later one fails as after a crash.
    int writes_before_crash = -1;

    bool write(const std::string& name, const std::string& text) override {
        save_watch* w = save_watch::current();
        if (w) w->writing(name, text), w->stage();
        const bool ok = file_storage::write(name, text);
        if (w) w->stage();
        return ok;
    }
    void remove(const std::string& name) override {
        if (save_watch* w = save_watch::current()) w->removing(name), w->stage();
        file_storage::remove(name);
    }

protected:
    bool commit(const std::filesystem::path& temp, const std::filesystem::path& target) override {
        if (save_watch* w = save_watch::current()) w->stage();  // written and flushed, not in place
        if (writes_before_crash == 0) return false;
        if (writes_before_crash > 0) --writes_before_crash;
        return crash_before_rename ? false : file_storage::commit(temp, target);
    }
};

// A temporary folder, deleted with the object.
struct temp_folder {
    temp_folder();
    ~temp_folder();
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;
    std::filesystem::path path;
};

// Every headless service, with files of type `Files` in a temporary folder of their own, or
// in `save_folder` when one is given.
template <class Files>
struct headless_services {
    explicit headless_services(std::filesystem::path save_folder = {})
        : own_folder(save_folder.empty() ? std::make_unique<temp_folder>() : nullptr),
          files(save_folder.empty() ? own_folder->path : std::move(save_folder), &log) {}

    std::unique_ptr<temp_folder> own_folder;
    memory_log log;  // before the files, which report their failures to it
    recording_canvas canvas;
    fake_audio audio;
    Files files;
    scripted_device device;
    scripted_ads ads;
    scripted_review reviews;
    platform services{canvas, audio, files, device, ads, reviews, log};
};

// The whole game, headless, driven frame by frame.
class test_game : public headless_services<temp_storage> {
public:
    // A game on its own temporary save folder, or on `save_folder` when one is given.
    explicit test_game(std::uint64_t seed = 1, std::filesystem::path save_folder = {});

    game_world world;

    game_state& state() { return world.state; }
    // Runs n frames.
    void run(int frames = 1);
    // Runs until the current screen is `screen` and has run `frame` frames (or gives up).
    bool run_until(const std::string& screen, int frame = 1, int limit = 2000);
    // Queue input for the next frame (tap = press and release in the same frame).
    void press(double x, double y) { world.press(x, y); }
    void release(double x, double y) { world.release(x, y); }
    void move(double x, double y) { world.move(x, y); }
    void tap(double x, double y) { press(x, y), release(x, y); }
    void back() { world.back(); }

    // Draw calls of the last frame.
    const std::vector<draw_cmd>& draws() const { return canvas.calls(); }
    std::vector<text_cmd> texts() const;
    std::vector<sprite_cmd> sprites() const;
    std::vector<sprite_cmd> sprites(const std::string& name) const;
    // True when some text of the last frame reads exactly `s`.
    bool shows_text(const std::string& s) const;
    // The places in `drawn` (a run drawn ahead) of the draws the last frame does not make as
    // they were drawn: none once the frame shows all that was drawn ahead for it.
    std::vector<std::size_t> not_shown(const std::vector<draw_cmd>& drawn) const;

    std::filesystem::path save_folder() const { return files.folder(); }
};

// How many of `drawn` are sprites of the picture `name`.
std::size_t count_sprites(const std::vector<draw_cmd>& drawn, const std::string& name);

}  // namespace pikuro::testing
