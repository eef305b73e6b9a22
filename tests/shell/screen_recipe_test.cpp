// The screen of "Adding a screen" (docs/ARCHITECTURE.md), compiled and run: the doc shows
// these files as they are (tests/tools/recipe_test.py compares them), so the recipe cannot
// drift from what builds.
#include <gtest/gtest.h>

#include <algorithm>

#include "play/play_driver.hpp"
#include "screens/menu/opciones.hpp"
#include "shell/fade.hpp"
#include "shell/recipe/example.hpp"

namespace pikuro::testing {
namespace {

TEST(ScreenRecipe, TheExampleScreenIsReachedDrawnHeardAndLeft) {
    play_game g;
    // Edit 4: its row in the table of shell/screen_set.cpp (which includes its header).
    g.world.add_screen({screens::example, "spr_fondo_juego", make_example});
    g.to_menu();
    // Edit 5: something fades to it.
    ASSERT_TRUE(fade_to(g.world, screens::example));
    g.run_until(screens::example, 1);
    ASSERT_EQ(g.world.screen(), screens::example);
    g.run(20);  // the fade into it has cleared
    EXPECT_EQ(g.draws().front(), draw_cmd{background_cmd{"spr_fondo_juego"}});
    EXPECT_TRUE(g.shows_text("Hello"));
    EXPECT_TRUE(g.world.exists<btn_menu>());
    const auto played = [&] {
        const auto& calls = g.audio.calls();
        return std::count_if(calls.begin(), calls.end(), [](const auto& c) {
            return c.what == "play" && c.sound == "snd_acierta";
        });
    };
    EXPECT_EQ(played(), 0);
    g.run_until(screens::example, 31);
    EXPECT_EQ(played(), 1);
    // Its sound and picture are assets of the manifest, with their files' sizes and hashes.
    EXPECT_NE(assets().sound("snd_acierta"), nullptr);
    EXPECT_NE(assets().sprite("spr_fondo_juego"), nullptr);
    g.back();
    g.run_until(screens::menu, 1);
    EXPECT_EQ(g.world.screen(), screens::menu);
}

}  // namespace
}  // namespace pikuro::testing
