// Frames of the real game look as they did when taken for reference (tests/sdl/looks/):
// each case replays a road through the game offscreen (as pikuro_screenshot does) and
// compares its frame with the reference. The references were first taken when every
// outline copy was drawn on the screen and backgrounds were scaled every frame, and the
// composed texts and backgrounds scaled once matched them within this tolerance. They were
// taken again when pictures came to be decoded at the size they are drawn at (each pixel
// the average of what it covers, where the renderer's stretch had sampled between four),
// text lines of one colour to be rasterised in it and copied pixel for pixel (the outline
// copies had been squeezed by a pixel), against the earlier frames: the channels moved by
// 0.33 of 255 on average and by more than 8 on under 1 % of the pixels, all at the edges
// of pictures and letters. Tolerance: no colour channel of any pixel
// differs by more than `max_channel_step` of 255, at most `max_off_pixels` of the pixels
// differ at all, and the channels differ by at most `max_mean_step` on average over the
// frame. Take them again with `build/dev/pikuro_screenshot` when a screen's content changes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/desktop_services.hpp"
#include "platform/sdl/app.hpp"

namespace pikuro::sdl {
namespace {

constexpr int max_channel_step = 8;
constexpr double max_off_pixels = 0.10;
constexpr double max_mean_step = 0.10;

struct input_at {
    int frame;
    double x = -1, y = -1;  // a tap there, or the back key when x < 0
};

struct look_case {
    const char* reference;
    const char* language;
    double scale;
    int frame;
    std::vector<input_at> road;
};

struct comparison {
    int worst_step = 0;
    double off = 0;   // share of pixels that differ at all
    double mean = 0;  // mean difference of a colour channel
};

SDL_Surface* load_rgba(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return s;
}

comparison compare(SDL_Surface* a, SDL_Surface* b) {
    comparison c;
    long off = 0;
    double sum = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa =
            static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
        const auto* pb =
            static_cast<const Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            int step = 0;
            for (int k = 0; k < 3; ++k) {
                const int d = std::abs(pa[x * 4 + k] - pb[x * 4 + k]);
                step = std::max(step, d);
                sum += d;
            }
            c.worst_step = std::max(c.worst_step, step);
            off += step > 0;
        }
    }
    const double pixels = static_cast<double>(a->w) * a->h;
    c.off = static_cast<double>(off) / pixels;
    c.mean = sum / (3 * pixels);
    return c;
}

class DrawingLooks : public ::testing::TestWithParam<look_case> {};

TEST_P(DrawingLooks, MatchTheFramesDrawnCopyByCopy) {
    const auto& lc = GetParam();
    const auto folder =
        std::filesystem::temp_directory_path() / ("pikuro-looks-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto shot = (folder / "frame.png").string();
    {
        app_options options;
        options.offscreen_scale = lc.scale;
        options.seed = 1;
        options.language = lc.language;
        options.save_folder = folder.string();
        options.assets_folder = PIKURO_ASSETS_DIR;
        app game(options, desktop::desktop_services(false));
        ASSERT_TRUE(game.ok()) << game.failure();
        for (int frame = 1; frame <= lc.frame; ++frame) {
            for (const auto& in : lc.road)
                if (in.frame == frame) {
                    if (in.x < 0)
                        game.input().back();
                    else
                        game.input().press(in.x, in.y), game.input().release(in.x, in.y);
                }
            game.step();
        }
        ASSERT_TRUE(game.save_png(shot));
    }
    SDL_Surface* now = load_rgba(shot);
    SDL_Surface* before =
        load_rgba(std::string(PIKURO_TESTS_DIR) + "/sdl/looks/" + lc.reference + ".png");
    ASSERT_NE(now, nullptr);
    ASSERT_NE(before, nullptr) << lc.reference;
    ASSERT_EQ(now->w, before->w);
    ASSERT_EQ(now->h, before->h);
    const auto c = compare(now, before);
    if (c.worst_step > max_channel_step || c.off > max_off_pixels || c.mean > max_mean_step) {
        // Kept for a look: the frame as drawn now, beside the reference.
        const auto kept = std::filesystem::temp_directory_path() /
                          (std::string("pikuro-look-") + lc.reference + ".png");
        IMG_SavePNG(now, kept.c_str());
        std::printf("the frame drawn now: %s\n", kept.c_str());
    }
    SDL_FreeSurface(now);
    SDL_FreeSurface(before);
    std::filesystem::remove_all(folder);
    EXPECT_LE(c.worst_step, max_channel_step) << lc.reference;
    EXPECT_LE(c.off, max_off_pixels) << lc.reference;
    EXPECT_LE(c.mean, max_mean_step) << lc.reference;
    std::printf("%s: worst channel step %d, %.2f %% of pixels differ, mean step %.3f\n",
                lc.reference, c.worst_step, c.off * 100, c.mean);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DrawingLooks,
    ::testing::Values(
        // Outlined title and level buttons over the menu background.
        look_case{"menu130", "es", 1, 130, {}},
        // The same at twice the density: texts rasterised and composed at it.
        look_case{"menu130_x2", "es", 2, 130, {}},
        // The options overlay of the menu: outlined entries over the second background.
        look_case{"options160", "es", 1, 160, {{140, 545, 60}}},
        // The exit screen: a two-line outlined title and the Exit button.
        look_case{"exit160_en", "en", 1, 160, {{140}}},
        // The options overlay of the question screen: shadowed entries.
        look_case{"pregunta_opts200", "es", 1, 200, {{130, 300, 420}, {180, 548, 58}}},
        // A wrong answer: the right picture's glow, badge and name outweigh the cross, in
        // both languages.
        look_case{"resultado_wrong215_en", "en", 1, 215, {{110, 300, 420}, {160, 450, 360}}},
        look_case{"resultado_wrong215_es", "es", 1, 215, {{110, 300, 420}, {160, 450, 360}}}),
    [](const auto& info) { return std::string(info.param.reference); });

}  // namespace
}  // namespace pikuro::sdl
