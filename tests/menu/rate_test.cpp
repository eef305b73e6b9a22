/*
 * Drives a headless game through repeated menu entries to pin down when the rate prompt opens,
 * what its two buttons leave behind and what it freezes while it is up. Building a menu_game is
 * itself the first entry, so the loops that lead up to the prompt run from 2 to 6. The tests steer
 * and read the count in mostrar_ventana_votar, the rating_marker file in the save folder and the
 * ads manager's contador_publi, which can hold the prompt back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "fx/mininota.hpp"
#include "menu/menu_game.hpp"
#include "screens/menu/menu.hpp"
#include "screens/menu/salir.hpp"
#include "screens/menu/votar.hpp"
#include "shell/fade.hpp"

namespace pikuro::testing {
namespace {

constexpr double yes_x = 155, no_x = 445, buttons_y = 580;

TEST(RatePrompt, OpensOnTheSixthEntryAndAgainSixEntriesAfterNo) {
    menu_game g;  // entry 1, through the fade
    EXPECT_EQ(g.state().mostrar_ventana_votar, 1);
    for (int entry = 2; entry <= 5; ++entry) {
        g.reenter();
        EXPECT_FALSE(g.world.exists<ventana_votame>()) << entry;
    }
    EXPECT_EQ(g.state().mostrar_ventana_votar, 5);
    g.reenter();
    ASSERT_TRUE(g.world.exists<ventana_votame>());
    // The count is back at 0 as soon as the prompt opens, before any answer.
    EXPECT_EQ(g.state().mostrar_ventana_votar, 0);
    EXPECT_EQ(g.world.background(), "spr_fondo_pizarra");
    EXPECT_TRUE(g.shows_text("Would you like\nto rate Pikuro?"));
    EXPECT_FALSE(g.shows_text("Pikuro"));  // the menu is frozen
    EXPECT_FALSE(g.world.exists<main_menu>());

    g.tap(no_x, buttons_y);
    g.run();
    EXPECT_FALSE(g.world.exists<ventana_votame>());
    EXPECT_FALSE(g.world.exists<boton_sivota5>());
    EXPECT_EQ(g.world.background(), "spr_fondo_menu");
    EXPECT_TRUE(g.world.exists<main_menu>());
    EXPECT_FALSE(g.files.exists(rating_marker));
    EXPECT_EQ(g.reviews.shown, 0);
    // The count starts from 0 here, with no entry made by a constructor, so five entries bring it
    // to 5 and the sixth opens the prompt.
    for (int entry = 1; entry <= 5; ++entry) g.reenter();
    EXPECT_FALSE(g.world.exists<ventana_votame>());
    EXPECT_EQ(g.state().mostrar_ventana_votar, 5);
    EXPECT_EQ(g.world.screen(), screens::menu);
    g.reenter();
    EXPECT_TRUE(g.world.exists<ventana_votame>());
}

// WCAG's relative luminance and contrast ratio.
double luminance(colour c) {
    // Turns an sRGB channel in 0..1 into linear light. The green's red channel, 0x2F, is 47 / 255
    // = 0.184, over the threshold, so it takes the power branch and gives about 0.028.
    const auto lin = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
// The order of the arguments does not matter. The 0.05 keeps the divisor above zero: black on
// white gives 1.05 / 0.05 = 21, equal colours give 1.
double contrast(colour a, colour b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Both lines of the message read at WCAG AA (4.5 : 1) against the lightest green of the
// board under the plate (#2F6946, measured in a screenshot of the prompt).
TEST(RatePrompt, BothLinesOfTheMessageReadAtAAContrast) {
    menu_game g;
    for (int entry = 2; entry <= 6; ++entry) g.reenter();
    ASSERT_TRUE(g.world.exists<ventana_votame>());
    const std::string message = "Would you like\nto rate Pikuro?";
    std::optional<text_cmd> face_of_message;
    for (const auto& t : g.texts())
        if (t.text == message) face_of_message = t;  // the face comes after its shadows
    ASSERT_TRUE(face_of_message);
    // The text is a gradient, so each corner must pass by itself. The green's luminance is about
    // 0.11, so a corner needs at least 4.5 * 0.16 - 0.05, about 0.68; even black would reach only
    // about 3.2.
    for (const auto& corner : face_of_message->colours)
        EXPECT_GE(contrast(corner, colour::hex(0x2F6946)), 4.5);
}

TEST(RatePrompt, YesAsksForAReviewAndStopsTheAskingForGood) {
    // Declared outside the inner block so that the folder outlives the first game and the second
    // one finds its marker.
    temp_folder saves;
    {
        menu_game g(1, saves.path);
        g.world.ask_adults = false;  // Yes's check has tests of its own
        for (int entry = 2; entry <= 6; ++entry) g.reenter();
        ASSERT_TRUE(g.world.exists<ventana_votame>());
        g.tap(yes_x, buttons_y);
        g.run();
        EXPECT_EQ(g.reviews.shown, 1);
        EXPECT_EQ(g.files.read(rating_marker),
                  "");  // the marker is empty: only its existence counts
        EXPECT_FALSE(g.world.exists<ventana_votame>());
        const int count = g.state().mostrar_ventana_votar;
        for (int entry = 0; entry < 12; ++entry) g.reenter();
        EXPECT_FALSE(g.world.exists<ventana_votame>());
        EXPECT_EQ(g.state().mostrar_ventana_votar, count);
    }
    menu_game later(2, saves.path);
    for (int entry = 0; entry < 12; ++entry) later.reenter();
    EXPECT_FALSE(later.world.exists<ventana_votame>());
    // With the marker present not even the entry made by the constructor is counted.
    EXPECT_EQ(later.state().mostrar_ventana_votar, 0);
}

TEST(RatePrompt, NeverOnAnEntryWhereAnInterstitialIsDue) {
    menu_game g;
    for (int entry = 2; entry <= 5; ++entry) g.reenter();
    g.ads_manager().contador_publi = 10;  // ten changes counted: an interstitial is due
    g.reenter();
    EXPECT_FALSE(g.world.exists<ventana_votame>());
    // An entry that holds the prompt back still counts, so the count passes six. The prompt has to
    // open at six or more: a test for exactly six would miss it here, where it comes after 7.
    EXPECT_EQ(g.state().mostrar_ventana_votar, 6);
    g.reenter();
    EXPECT_EQ(g.state().mostrar_ventana_votar, 7);
    g.ads_manager().contador_publi = 0;  // shown at last
    g.reenter();
    EXPECT_TRUE(g.world.exists<ventana_votame>());
}

TEST(RatePrompt, WhileOpenOnlyItAndTheAdsManagerRun) {
    menu_game g;
    for (int entry = 2; entry <= 6; ++entry) g.reenter();
    ASSERT_TRUE(g.world.exists<ventana_votame>());
    const auto notes = g.world.all<mininota>().size();
    g.back();
    g.run(200);
    EXPECT_TRUE(g.world.exists<ventana_votame>());
    // The back key pressed above must neither close the prompt nor bring up the exit screen once
    // it is gone.
    EXPECT_FALSE(exit_screen_up(g.world));
    EXPECT_EQ(g.world.all<mininota>().size(), notes);  // no notes rise under the prompt
    g.tap(300, 300);                                   // a press elsewhere does nothing
    g.run();
    EXPECT_TRUE(g.world.exists<ventana_votame>());
}

TEST(RatePrompt, AFadeFrozenUnderItGoesOnOnceItCloses) {
    menu_game g;
    for (int entry = 2; entry <= 5; ++entry) g.reenter();
    ASSERT_TRUE(fade_to(g.world, screens::menu));  // the sixth entry comes through a fade
    g.run(10);
    g.run();
    ASSERT_TRUE(g.world.exists<ventana_votame>());
    EXPECT_FALSE(g.world.exists<fade>());  // frozen: not found, not drawn
    g.tap(no_x, buttons_y);
    g.run();
    // The same fade is found again once thawed, with its remaining frames still to run.
    ASSERT_TRUE(g.world.exists<fade>());
    g.run(12);
    EXPECT_FALSE(g.world.exists<fade>());
    EXPECT_EQ(g.world.screen(), screens::menu);
}

}  // namespace
}  // namespace pikuro::testing
