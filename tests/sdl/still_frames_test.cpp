// A frame that looks like the last one presented is not drawn or presented again: the
// real game on the real SDL canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "screens/play/eleccion_nivel.hpp"
#include "sdl/support/sdl_game.hpp"

namespace pikuro::sdl {
namespace {

// Runs the frames up to `last` of the run and tells which of them presented a picture.
std::vector<int> presenting_frames(sdl_game& g, int last) {
    std::vector<int> presented;
    while (static_cast<int>(g.world->frame_number()) < last) {
        g.frame();
        if (g.canvas->presented()) presented.push_back(static_cast<int>(g.world->frame_number()));
    }
    return presented;
}

TEST(StillFrames, TheSplashPresentsNothingOnceItsLetteringIsFullyShown) {
    sdl_game g;
    const auto presented = presenting_frames(g, 84);
    // The black cover clears until frame 34, the lettering fades in from frame 25 and is
    // fully shown in frame 69; frames 69 to 84 are all alike, so only 69 is presented.
    ASSERT_FALSE(presented.empty());
    EXPECT_EQ(presented.back(), 69);
    for (int f = 2; f <= 69; ++f)
        EXPECT_NE(std::find(presented.begin(), presented.end(), f), presented.end()) << f;
}

TEST(StillFrames, AStillScreenPresentsNothingAfterItsFirstFrames) {
    sdl_game g;
    ASSERT_TRUE(g.run_until(screens::menu, 15));
    g.tap(level_button_x, level_button_y[0]);
    ASSERT_TRUE(g.run_until(screens::pregunta, 15));  // the fade is over
    g.frame();
    int presented = 0;
    for (int i = 0; i < 10; ++i) {
        g.frame();
        presented += g.canvas->presented();
    }
    EXPECT_EQ(presented, 0);
}

TEST(StillFrames, NothingIsDrawnBeneathAnInterstitialThatCoversTheGame) {
    sdl_game g;
    g.close_ads = false;
    // Back and forth between the menu and a question until the interstitial shows.
    for (int trip = 0; trip < 15 && !g.ads.covering(); ++trip) {
        ASSERT_TRUE(g.run_until(screens::menu, 15));
        if (g.ads.covering()) break;
        g.tap(level_button_x, level_button_y[0]);
        ASSERT_TRUE(g.run_until(screens::pregunta, 15));
        g.world->back();
        g.run(3);
    }
    ASSERT_TRUE(g.ads.covering());
    g.run(3);  // the panel's first picture
    // The menu's notes go on rising beneath, but the picture is the panel's alone.
    int presented = 0;
    for (int i = 0; i < 30; ++i) {
        g.frame();
        presented += g.canvas->presented();
    }
    EXPECT_EQ(presented, 0);
    EXPECT_TRUE(g.ads.covering());
}

}  // namespace
}  // namespace pikuro::sdl
