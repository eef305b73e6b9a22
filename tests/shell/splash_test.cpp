/*
 * Follows a new game from the splash through the fade to the menu, then checks repeated fades and
 * restarts. Each test counts frames from the first run of its own test_game, so the frame numbers
 * hold only while nothing else advances the world. The gestion_publi element outlives a change of
 * screen, and its timer 10 shows whether a fade has given its notice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ads/gestion_publi.hpp"
#include "screens/menu/menu.hpp"
#include "shell/carga.hpp"
#include "shell/fade.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

// The alpha of the full-screen black rectangle drawn in the last frame, if any.
std::optional<double> black_cover(const test_game& g) {
    // The corners must match exactly and the first match wins. A cover with alpha 0 is still
    // returned, which is different from no cover.
    for (const auto& c : g.draws())
        if (auto* r = std::get_if<rect_cmd>(&c))
            if (r->x1 == 0 && r->y1 == 0 && r->x2 == 600 && r->y2 == 1080 && r->c == black)
                return r->alpha;
    return std::nullopt;
}

TEST(Splash, FrameByFrame) {
    test_game g;
    for (int frame = 1; frame <= 110; ++frame) {
        g.run();
        SCOPED_TRACE("frame " + std::to_string(frame));
        const auto cover = black_cover(g);
        const auto lettering = g.sprites("spr_letras_portada");
        if (frame <= 34) {
            // The cover loses 0.03 a frame: 1 in frame 1 and 0.01 in frame 34. Another step would
            // go below zero, and from frame 35 no cover is drawn.
            ASSERT_TRUE(cover);
            EXPECT_NEAR(*cover, 1 - 0.03 * (frame - 1), 1e-9);
        } else if (frame < 85) {
            EXPECT_FALSE(cover);
        }
        // The switch comes at the end of frame 94, so that frame still draws the splash and its
        // lettering.
        if (frame < 95) {
            ASSERT_EQ(lettering.size(), frame >= 25 ? 1u : 0u);
            if (frame >= 25) {
                // The lettering starts at alpha 0 in frame 25. Frame 68 gives 0.023 * 43 = 0.989,
                // and frame 69 would give 1.012, so it is held at 1.
                EXPECT_NEAR(lettering[0].alpha, std::min(1.0, 0.023 * (frame - 25)), 1e-9);
                EXPECT_EQ(lettering[0].x, 300);
                EXPECT_EQ(lettering[0].y, 460);
                EXPECT_EQ(lettering[0].alpha == 1, frame >= 69);
            }
        }
        EXPECT_EQ(g.world.exists<gestion_publi>(), frame >= 20);
        EXPECT_EQ(g.audio.plays("snd_intro_portada"), frame >= 25 ? 1 : 0);
        EXPECT_EQ(g.device.age_checks, frame >= 25 ? 1 : 0);
        EXPECT_EQ(g.world.exists<fade>(), frame >= 85 && frame <= 103);
        EXPECT_EQ(g.world.screen(), frame >= 94 ? screens::menu : screens::carga);
        // The screen changes under full black, so the swap itself is not seen.
        if (frame == 94) {
            EXPECT_EQ(black_cover(g), 1.0);
        }
        if (frame == 95) {
            EXPECT_EQ(g.world.screen_frame(), 1u);
            EXPECT_TRUE(g.world.exists<main_menu>());
        }
    }
    EXPECT_EQ(g.device.display_settings, 1);
    const auto& s = g.state();
    // The middle of the 600 by 1080 area that the black cover fills.
    EXPECT_EQ(s.posicionx, 300);
    EXPECT_EQ(s.posiciony, 540);
}

TEST(Fade, DarkensSwitchesClearsAndNotifiesOnce) {
    test_game g;
    // Stops one frame short of the fade, which first exists in frame 85.
    g.run(84);
    std::vector<double> alphas;
    std::vector<int> notice_frames;
    auto* ads = g.world.find<gestion_publi>();
    ASSERT_NE(ads, nullptr);
    for (int frame = 85; frame <= 106; ++frame) {
        g.run();
        // In frame 104 the fade is already gone, but its last rectangle, with alpha 0, was still
        // drawn. The -1 makes a missing rectangle fail the comparison below.
        if (g.world.exists<fade>() || frame == 104) alphas.push_back(black_cover(g).value_or(-1));
        if (ads->timer(10) > 0) notice_frames.push_back(frame);
    }
    // Ten steps up end at 1.0 in frame 94, and ten steps down end at 0.0 in frame 104.
    const std::vector<double> expected{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0,
                                       0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0.0};
    ASSERT_EQ(alphas.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(alphas[i], expected[i], 1e-12) << i;
    EXPECT_EQ(notice_frames, std::vector<int>{94});  // set in the black frame, run in the next
    EXPECT_FALSE(g.world.exists<fade>());
}

TEST(Fade, TwoQuickPressesStartOneFade) {
    test_game g;
    // Frame 20 of the menu is well past its frame 10, where the fade from the splash draws its
    // last rectangle, so no older fade is counted.
    ASSERT_TRUE(g.run_until(screens::menu, 20));
    g.world.create<btn_volver>(300, 600);
    g.tap(300, 600);
    g.run();
    g.tap(300, 600);
    g.run();
    EXPECT_EQ(g.world.all<fade>().size(), 1u);
}

TEST(Fade, ToTheScreenShownStartsItAfresh) {
    test_game g;
    ASSERT_TRUE(g.run_until(screens::menu, 20));
    const auto* before = g.world.find<main_menu>();
    ASSERT_TRUE(fade_to(g.world, screens::menu));
    // The tenth frame of a fade is the fully black one, where the switch happens even though the
    // target is the screen already shown.
    g.run(10);
    EXPECT_EQ(g.world.screen(), screens::menu);
    EXPECT_EQ(g.world.screen_frame(), 0u);  // switched at the end of this frame
    g.run();
    EXPECT_NE(g.world.find<main_menu>(), before);
}

TEST(Restarts, GiveNoNoticeAndAGameRestartBeginsANewRun) {
    test_game g;
    ASSERT_TRUE(g.run_until(screens::menu, 20));
    auto* ads = g.world.find<gestion_publi>();
    const int counted = ads->contador_publi;
    g.world.restart_screen();
    g.run(5);
    EXPECT_EQ(g.world.find<gestion_publi>(), ads);
    EXPECT_EQ(ads->contador_publi, counted);
    // A timer below zero is not set: a restart, unlike a fade, leaves no notice behind.
    EXPECT_LT(ads->timer(10), 0);

    // Both values differ from the starting ones, 1 and 0, so the checks below can tell that the
    // state was reset.
    g.state().num_casilla = 3;
    g.state().mostrar_ventana_votar = 4;
    g.world.restart_game();
    // This frame carries out the restart and is not counted in the new run. The 19 frames below
    // are its frames 1 to 19.
    g.run();
    EXPECT_EQ(g.world.screen(), screens::carga);
    EXPECT_FALSE(g.world.exists<gestion_publi>());
    EXPECT_EQ(g.state().num_casilla, 1);
    EXPECT_EQ(g.state().mostrar_ventana_votar, 0);
    g.run(19);
    EXPECT_FALSE(g.world.exists<gestion_publi>());
    g.run();  // frame 20 of the new run
    ASSERT_TRUE(g.world.exists<gestion_publi>());
    EXPECT_EQ(g.world.find<gestion_publi>()->contador_publi, 0);
}

}  // namespace
}  // namespace pikuro::testing
