/*
 * Plays the game offscreen with an audio driver that does not exist, and checks that it reaches
 * the menu and logs the missing sound once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/desktop/desktop_services.hpp"
#include "platform/sdl/app.hpp"
#include "sdl/log_capture.hpp"
#include "support/log_lines.hpp"
#include "support/test_game.hpp"

namespace pikuro::sdl {
namespace {

using testing::lines_naming;

TEST(NoAudioDevice, TheWholeGameStartsAndPlaysSilentSayingSoOnce) {
    // Set before the app is built, which is when the driver is chosen.
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    testing::temp_folder saves;
    log_capture log;
    {
        app_options options;
        options.offscreen_scale = 0.25;
        options.assets_folder = PIKURO_ASSETS_DIR;
        options.save_folder = saves.path.string();
        options.frame_limit = 200;  // the splash, its intro sound and the menu with its music
        app game(options, desktop::desktop_services(false));
        ASSERT_TRUE(game.ok()) << game.failure();
        while (game.step()) {
        }
        EXPECT_EQ(game.game().screen(), "menu");
    }
    // The environment belongs to the whole process, so tests run later would otherwise find no
    // driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(lines_naming(log, "without sound"), 1);
    EXPECT_EQ(lines_naming(log, "missing asset"), 0);
}

}  // namespace
}  // namespace pikuro::sdl
