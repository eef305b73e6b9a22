#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/asset_files.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "runtime/painter.hpp"
#include "sdl/log_capture.hpp"
#include "sdl/wav_files.hpp"
#include "support/log_lines.hpp"

namespace pikuro::sdl {
namespace {

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using testing::lines_naming;

// A picture cut short inside its transparency chunk, and a sound cut short, listed with the
// size and hash of the whole files.
struct damaged_assets {
    wav_folder folder;
    manifest assets;
    damaged_assets() {
        const std::string png = bytes_of(std::string(PIKURO_ASSETS_DIR) + "/images/btn_base.png");
        const auto trns = png.find("tRNS");
        std::ofstream(folder.path / "cut.png", std::ios::binary) << png.substr(0, trns + 13);
        const std::string wav = wav_folder::wav(16000);
        std::ofstream(folder.path / "cut.wav", std::ios::binary) << wav.substr(0, wav.size() / 2);
        assets =
            manifest::parse("sprite spr_cut cut.png 250 120 1 250 120 " + wav_folder::checked(png) +
                            "sound snd_cut cut.wav " + wav_folder::checked(wav) + "end 2\n");
        check_assets_against(assets);
    }
    ~damaged_assets() { check_assets_against(manifest{}); }
};

TEST(AssetCheck, ADamagedPictureIsNeverDecodedAndIsReportedOnceByName) {
    damaged_assets d;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1080, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        log_capture log;
        sdl_canvas canvas(renderer, d.assets, 1);
        painter pen(canvas, d.assets);
        for (int frame = 0; frame < 3; ++frame) {
            canvas.begin_frame();
            pen.sprite("spr_cut", 0, 300, 300);  // the system's decoder would loop for ever on it
            canvas.end_frame();
        }
        EXPECT_EQ(lines_naming(log, "cut.png"), 1);
        EXPECT_LE(log.lines.size(), 2u);  // that line, and at most the canvas's own "missing"
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
}

TEST(AssetCheck, ADamagedSoundIsNeverDecodedAndIsReportedOnceByName) {
    damaged_assets d;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    log_capture log;
    sdl_audio a(d.assets);
    ASSERT_TRUE(a.has_sound());
    for (int i = 0; i < 3; ++i) a.play("snd_cut", false, 1);
    EXPECT_FALSE(a.is_playing("snd_cut"));
    EXPECT_EQ(lines_naming(log, "cut.wav"), 1) << (log.lines.empty() ? "no lines" : log.lines[0]);
}

TEST(AssetCheck, AFileAsListedOpens) {
    wav_folder folder;
    const auto assets = folder.sounds({"q0"});
    check_assets_against(assets);
    SDL_RWops* rw = open_asset("q0.wav");
    EXPECT_NE(rw, nullptr);
    if (rw) SDL_RWclose(rw);
    check_assets_against(manifest{});
}

}  // namespace
}  // namespace pikuro::sdl
