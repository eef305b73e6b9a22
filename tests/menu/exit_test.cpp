/*
 * Drives a headless game from the main menu to the exit screen and back, checking what is drawn,
 * frozen, counted and sent to the ads and the device. Each test builds its own menu_game, which
 * already stands on the menu, and most open the exit screen with the back key followed by a run,
 * since the key's effect is looked for only after a frame. From there a test taps fixed room
 * positions or runs more frames, then reads the world, the canvas or the recorded ad calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fx/mininota.hpp"
#include "menu/menu_game.hpp"
#include "screens/menu/menu.hpp"
#include "screens/menu/salir.hpp"
#include "screens/menu/votar.hpp"
#include "shell/settings.hpp"

namespace pikuro::testing {
namespace {

TEST(ExitScreen, TheBackKeyOpensItOverTheFrozenMenu) {
    menu_game g;
    // Long enough for some mininota to be on the menu; without them the later check that none are
    // left would prove nothing.
    g.run(120);
    ASSERT_FALSE(g.world.all<mininota>().empty());
    // Taken while the menu still runs. Its timers are read through this pointer after the freeze,
    // so the frozen menu has to stay alive.
    auto* menu = g.world.find<main_menu>();
    g.back();
    g.run();
    ASSERT_TRUE(exit_screen_up(g.world));
    EXPECT_EQ(g.ads.calls.back(), "hide_banner");
    EXPECT_EQ(g.world.background(), "spr_fondo_menu_2");
    EXPECT_EQ(g.world.all<link_app>().size(), 4u);
    EXPECT_TRUE(g.world.all<mininota>().empty());
    for (int t = 5; t <= 8; ++t) EXPECT_LT(menu->timer(t), 0) << t;
    EXPECT_TRUE(g.shows_text("Try another\napp"));
    EXPECT_TRUE(g.shows_text("Exit"));
    EXPECT_FALSE(g.shows_text("Pikuro"));
    EXPECT_FALSE(g.shows_text("Easy"));  // the level buttons are frozen
    // A mininota started late by a timer that was still running would show up within these frames.
    g.run(200);
    EXPECT_TRUE(g.world.all<mininota>().empty());
}

TEST(ExitScreen, TheMenusExitButtonDrawsItsTitleAndExitAheadJustAsItThenDrawsThem) {
    // So that a canvas composes the outlined texts before the frame that opens the exit
    // screen: every draw ahead stands in that frame as it was drawn ahead.
    for (const std::string lang : {"en", "es"}) {
        SCOPED_TRACE(lang);
        menu_game g;
        g.device.language_code = lang;
        g.run(15);  // the splash's fade has cleared
        const std::string title = lang == "es" ? "Prueba otra\napp" : "Try another\napp";
        // Kept as a copy, to be compared with a frame drawn later.
        const auto ahead = g.canvas.ahead_with(title);
        ASSERT_FALSE(ahead.empty());
        EXPECT_FALSE(g.shows_text(title));
        g.back();
        g.run();
        ASSERT_TRUE(exit_screen_up(g.world));
        EXPECT_EQ(g.not_shown(ahead), std::vector<std::size_t>{});
        // Counted after the opening frame, so only runs added while the screen stays up can change
        // it.
        const auto runs = g.canvas.ahead_runs().size();
        g.run(5);
        EXPECT_EQ(g.canvas.ahead_runs().size(), runs) << "nothing drawn ahead while it is up";
    }
}

TEST(ExitScreen, TheTilesAreLabelledAndFramedAsPromotions) {
    for (const std::string lang : {"en", "es"}) {
        SCOPED_TRACE(lang);
        menu_game g;
        g.device.language_code = lang;
        g.back();
        g.run();
        EXPECT_TRUE(g.shows_text(lang == "es" ? "Más apps" : "More apps"));
        // Four bars of a square frame around each tile, at a size that its pulse never reaches.
        std::vector<rect_cmd> bars;
        for (const auto& c : g.draws())
            if (const auto* r = std::get_if<rect_cmd>(&c)) bars.push_back(*r);
        // Four tiles with four bars each; a further plain rectangle anywhere on this screen would
        // break the count.
        ASSERT_EQ(bars.size(), 16u);
        for (const auto* tile : g.world.all<link_app>()) {
            const double h = link_app::frame_half;
            // 220 * 1.081 / 2 is 118.91, half the side of a tile at the top of its pulse, so the
            // frame has to stand further out than that.
            EXPECT_GT(h, 220 * 1.081 / 2);
            EXPECT_EQ(std::count_if(bars.begin(), bars.end(),
                                    [&](const rect_cmd& r) {
                                        return r.x1 >= tile->x - h && r.x2 <= tile->x + h &&
                                               r.y1 >= tile->y - h && r.y2 <= tile->y + h;
                                    }),
                      4);
        }
    }
}

TEST(ExitScreen, EveryWayBackIsARestartOfTheMenu) {
    enum class way { back_key, menu_button, tile };
    for (way w : {way::back_key, way::menu_button, way::tile}) {
        menu_game g;
        g.world.ask_adults = false;  // the tile's check has tests of its own
        // Both counts are read before the exit screen opens, so the comparisons below cover
        // opening and leaving together: one more menu entry in all.
        const int counted = g.ads_manager().contador_publi;
        const int entries = g.state().mostrar_ventana_votar;
        g.back();
        g.run();
        ASSERT_TRUE(exit_screen_up(g.world));
        if (w == way::back_key) g.back();
        if (w == way::menu_button) g.tap(60, 920);
        if (w == way::tile) g.tap(430, 690);
        g.run(2);
        EXPECT_FALSE(exit_screen_up(g.world));
        EXPECT_TRUE(g.world.exists<main_menu>());
        EXPECT_EQ(g.world.background(), "spr_fondo_menu");
        EXPECT_EQ(g.ads.calls.back(), "show_banner");
        EXPECT_EQ(g.ads_manager().contador_publi, counted);  // no screen-change notice
        EXPECT_EQ(g.state().mostrar_ventana_votar, entries + 1);
        if (w == way::tile) {
            EXPECT_EQ(g.device.opened, std::vector<std::string>{settings::promoted_pages[3]});
        }
    }
}

TEST(ExitScreen, TilesPulseBetweenOneAndOnePointZeroEightOne) {
    menu_game g;
    g.back();
    g.run();
    // The tiles took their first pulse step in the frame that opened the exit screen.
    auto* tile = g.world.all<link_app>().front();
    double low = tile->xscale, high = tile->xscale;
    int high_frame = 1;
    for (int frame = 2; frame <= 72; ++frame) {
        g.run();
        // The strict comparison keeps the first frame that reaches the peak: frame 17, which is 18
        // frames, half a period, before the return to 1 at frame 35.
        if (tile->xscale > high) high = tile->xscale, high_frame = frame;
        low = std::min(low, tile->xscale);
        EXPECT_DOUBLE_EQ(tile->xscale, tile->yscale);
        if (frame == 35 || frame == 71) {
            EXPECT_NEAR(tile->xscale, 1.0, 1e-9) << frame;  // back to 1 after 35, a period of 36
        }
    }
    EXPECT_NEAR(high, 1.081, 1e-9);
    EXPECT_EQ(high_frame, 17);
    EXPECT_NEAR(low, 1.0, 1e-9);
}

TEST(ExitScreen, ExitEndsTheGame) {
    menu_game g;
    g.back();
    g.run();
    g.tap(300, 870);
    g.run(2);
    EXPECT_TRUE(g.world.ended());
}

TEST(ExitScreen, TheBackKeyDoesNothingUnderTheRatePrompt) {
    menu_game g;
    // The constructor made the first entry to the menu, so these five restarts bring it to the
    // sixth, where the rate prompt is up.
    for (int entry = 2; entry <= 6; ++entry) g.reenter();
    ASSERT_TRUE(g.world.exists<ventana_votame>());
    g.back();
    g.run();
    EXPECT_FALSE(exit_screen_up(g.world));
}

}  // namespace
}  // namespace pikuro::testing
