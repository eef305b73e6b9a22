#include <gtest/gtest.h>

#include "ads/ads_game.hpp"

namespace pikuro::testing {
namespace {

using lines_t = std::vector<std::string>;

TEST(AdsPacing, TheFirstArrivalAtTheMenuIsTheFirstNotice) {
    ads_game g;
    // Right after the switch: the menu's creation step has run, its first frame has not.
    ASSERT_TRUE(g.run_until(screens::menu, 0));
    ASSERT_EQ(g.world.screen_frame(), 0u);
    // What the menu's creation step reads, before the notice has run.
    EXPECT_EQ(g.manager().contador_publi, 0);
    EXPECT_EQ(g.manager().num_fades_publi, 0);
    const auto mark = g.log_mark();
    g.run(1);  // the notice was set in the black frame, it runs on the menu's first frame
    EXPECT_EQ(g.log_since(mark), (lines_t{"Num publi: 0", "Room: menu"}));
    EXPECT_EQ(g.manager().contador_publi, 1);
    EXPECT_EQ(g.manager().num_fades_publi, 10);
    EXPECT_EQ(g.ads.count("load_interstitial"), 0);
}

TEST(AdsPacing, ChangesAwayFromTheMenuCountPastTheThresholdWithoutAnInterstitial) {
    ads_game g;
    g.settle_on_menu();
    g.ads.loaded = true;
    for (int i = 0; i < 14; ++i)
        g.change_to(i % 2 ? screens::pantalla_final : ads_game::empty_screen);
    EXPECT_EQ(g.manager().contador_publi, 15);
    EXPECT_EQ(g.ads.count("show_interstitial"), 0);
    const auto mark = g.log_mark();
    g.change_to(screens::menu);
    EXPECT_EQ(g.log_since(mark), (lines_t{"Num publi: 15", "Room: menu", "MUESTRA INTERSTICIAL"}));
    EXPECT_EQ(g.ads.count("show_interstitial"), 1);
    EXPECT_EQ(g.manager().contador_publi, 0);  // the change that shows it does not count
}

TEST(AdsPacing, TheInterstitialIsAskedForAtTheNinthCountedChange) {
    ads_game g;
    g.settle_on_menu();  // the first counted change
    for (int change = 2; change <= 12; ++change) {
        const int before = g.ads.count("load_interstitial");
        g.change_to(ads_game::empty_screen);
        EXPECT_EQ(g.ads.count("load_interstitial") - before, change == 9 ? 1 : 0)
            << "change " << change;
    }
}

TEST(AdsPacing, NoPreloadWhenOneIsAlreadyLoaded) {
    ads_game g;
    g.settle_on_menu();
    g.ads.loaded = true;
    for (int i = 0; i < 10; ++i) g.change_to(ads_game::empty_screen);
    EXPECT_EQ(g.ads.count("load_interstitial"), 0);
}

TEST(AdsPacing, ShownOnTheEleventhChangeAndEleventhAfterThatOnAMenuOnlyRoad) {
    ads_game g;
    g.settle_on_menu();
    std::vector<int> shown_at;
    for (int change = 2; change <= 24; ++change) {
        g.ads.loaded = true;
        const int before = g.ads.count("show_interstitial");
        g.change_to(screens::menu);  // a fade to the menu from the menu starts it afresh
        if (g.ads.count("show_interstitial") > before) shown_at.push_back(change);
    }
    EXPECT_EQ(shown_at, (std::vector<int>{11, 22}));
}

TEST(AdsPacing, DueButNotLoadedAsksAgainAndKeepsTheCount) {
    ads_game g;
    g.settle_on_menu();
    for (int i = 0; i < 9; ++i) g.change_to(ads_game::empty_screen);
    ASSERT_EQ(g.manager().contador_publi, 10);
    const auto mark = g.log_mark();
    const int loads = g.ads.count("load_interstitial");
    g.change_to(screens::menu);
    EXPECT_EQ(g.log_since(mark),
              (lines_t{"Num publi: 10", "Room: menu", "INTERSTICIAL AUN CARGANDO"}));
    EXPECT_EQ(g.ads.count("load_interstitial"), loads + 1);
    EXPECT_EQ(g.manager().contador_publi, 10);
    // Loaded by the next arrival at the menu: shown then.
    g.change_to(ads_game::empty_screen);
    EXPECT_EQ(g.manager().contador_publi, 11);
    g.ads.loaded = true;
    g.change_to(screens::menu);
    EXPECT_EQ(g.ads.count("show_interstitial"), 1);
    EXPECT_EQ(g.manager().contador_publi, 0);
}

TEST(AdsPacing, ARestartOfTheMenuGivesNoNotice) {
    ads_game g;
    g.settle_on_menu();
    for (int i = 0; i < 9; ++i) g.change_to(ads_game::empty_screen);
    g.change_to(screens::menu);  // due but not loaded
    ASSERT_EQ(g.manager().contador_publi, 10);
    g.ads.loaded = true;
    const auto mark = g.log_mark();
    g.world.restart_screen();
    g.run(30);
    EXPECT_EQ(g.world.screen(), screens::menu);
    EXPECT_TRUE(g.log_since(mark).empty());
    EXPECT_EQ(g.manager().contador_publi, 10);
    EXPECT_EQ(g.ads.count("show_interstitial"), 0);
}

}  // namespace
}  // namespace pikuro::testing
