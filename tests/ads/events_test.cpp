/*
 * Feeds single answers to the ads manager in a headless game and checks what it logs, what it asks
 * of the ad service, when it hides the banner and when it opens a page. The log tests first run 23
 * frames so that the start-up calls are over, take a mark, deliver one answer and compare what
 * came after the mark. Every case builds its own game, so counts never carry over from one to the
 * next.
 */
#include <gtest/gtest.h>

#include "ads/ads_game.hpp"
#include "screens/menu/salir.hpp"
#include "shell/settings.hpp"

namespace pikuro::testing {
namespace {

using lines_t = std::vector<std::string>;

TEST(AdsEvents, AnEventWithoutAKindIsNeitherLoggedNorActedOn) {
    // The last two carry success 0, the value of a failed review, so a handler that went by the
    // fields without checking the kind would open the store page and be caught below.
    const std::vector<std::pair<const char*, service_event>> cases = {
        {"no fields", service_event{}},
        {"no type", service_event{{{"success", "0"}, {"code", "3"}}}},
        {"empty type", service_event{{{"type", ""}, {"success", "0"}}}},
    };
    for (const auto& [name, e] : cases) {
        SCOPED_TRACE(name);
        ads_game g;
        g.run(23);
        const auto mark = g.log_mark();
        const auto calls = g.ads.calls.size();
        g.answer(e);
        EXPECT_EQ(g.log_since(mark), (lines_t{}));
        EXPECT_EQ(g.calls_since(calls), (lines_t{}));
        // Nor taken for a failed load or a failed review: no retry, no store page.
        g.run(1000);
        // 1000 frames outlast both retry delays, 900 for the banner and 600 for the interstitial,
        // so a retry set by mistake would have run by now. Start-up makes neither call, so the
        // counts can be taken from the game's beginning.
        EXPECT_EQ(g.ads.count("create_banner 6 bottom"), 0);
        EXPECT_EQ(g.ads.count("load_interstitial"), 0);
        EXPECT_TRUE(g.device.opened.empty());
    }
}

TEST(AdsEvents, AnUnknownKindIsLoggedOnly) {
    ads_game g;
    g.run(23);
    const auto mark = g.log_mark();
    const auto calls = g.ads.calls.size();
    g.answer(service_event{{{"type", "interstitial_closed"}, {"reason", "user"}}});
    // Fields are written in key order, so reason comes before type although the event lists type
    // first.
    EXPECT_EQ(g.log_since(mark), (lines_t{R"({"reason":"user","type":"interstitial_closed"})"}));
    EXPECT_EQ(g.calls_since(calls), (lines_t{}));
}

TEST(AdsEvents, OutsideValuesAreLoggedAsOneSafeJsonLine) {
    ads_game g;
    g.run(23);
    const auto mark = g.log_mark();
    g.answer(service_event{
        {{"type", "banner_failed"}, {"message", "no fill\n\"code\":3 \\ \xC3\xB1 \xFF"}}});
    // The line break, quotes and backslash come out escaped, the valid pair C3 B1 is kept, and the
    // lone FF becomes EF BF BD, which is U+FFFD. With the break escaped, the record stays one log
    // entry; the second entry is the handler's own line.
    EXPECT_EQ(g.log_since(mark), (lines_t{"{\"message\":\"no fill\\n\\\"code\\\":3 \\\\ \xC3\xB1 "
                                          "\xEF\xBF\xBD\",\"type\":\"banner_failed\"}",
                                          "BANNER FAILED ON LOAD"}));
}

TEST(AdsEvents, ReviewSuccessIsLoggedAndNothingOpens) {
    ads_game g;
    g.run(23);
    const auto mark = g.log_mark();
    const auto calls = g.ads.calls.size();
    g.answer(review_answer(true));
    EXPECT_EQ(g.log_since(mark), (lines_t{R"({"success":"1","type":"review"})", "Review Success"}));
    EXPECT_TRUE(g.device.opened.empty());
    EXPECT_EQ(g.calls_since(calls), (lines_t{}));
}

TEST(AdsEvents, ReviewFailureOpensThisAppsStorePage) {
    // A missing success field and the spelling "true" count as failure just as "0" does; the
    // success test above uses "1".
    const std::vector<std::pair<const char*, service_event>> cases = {
        {"success 0", review_answer(false)},
        {"no success field", ad_event(ad_events::review)},
        {"success of another spelling", service_event{{{"type", "review"}, {"success", "true"}}}},
    };
    for (const auto& [name, e] : cases) {
        SCOPED_TRACE(name);
        ads_game g;
        g.run(23);
        const auto mark = g.log_mark();
        g.answer(e);
        const auto lines = g.log_since(mark);
        // Stops here on a wrong count, because the next check indexes the second line. The first
        // one is the record of the answer.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], "Review Failed");
        // Comparing the whole list also catches a page opened twice.
        EXPECT_EQ(g.device.opened, (lines_t{settings::app_page}));
    }
}

TEST(AdsBanner, HiddenWhenItLoadsOnTheSplashOrUnderTheExitScreenOnly) {
    {
        SCOPED_TRACE("splash");
        ads_game g;
        // Frame 40 is well after the manager's start-up in frame 23, so it is there to take the
        // answer.
        g.run(40);
        g.answer(ad_events::banner_loaded);
        EXPECT_EQ(g.ads.count("hide_banner"), 1);
    }
    {
        SCOPED_TRACE("menu, then the exit screen");
        ads_game g;
        g.settle_on_menu();
        g.answer(ad_events::banner_loaded);
        EXPECT_EQ(g.ads.count("hide_banner"), 0);
        // The screen is still the menu; the no_app object in the world is what makes the same
        // answer hide the banner. The running count goes 0, 1, and stays at 1 once the object is
        // gone.
        auto& exit_button = g.world.create<no_app>(300, 870);
        g.answer(ad_events::banner_loaded);
        EXPECT_EQ(g.ads.count("hide_banner"), 1);
        exit_button.remove();
        g.run(1);
        g.answer(ad_events::banner_loaded);
        EXPECT_EQ(g.ads.count("hide_banner"), 1);
    }
    {
        SCOPED_TRACE("another screen, under an overlay's freeze");
        ads_game g;
        g.settle_on_menu();
        g.change_to(ads_game::empty_screen);
        // The manager is kept out of the freeze so that it can act on the answer. A freeze alone
        // must not be taken for the exit screen.
        g.world.freeze_all_except<gestion_publi>();
        g.answer(ad_events::banner_loaded);
        EXPECT_EQ(g.ads.count("hide_banner"), 0);
    }
}

}  // namespace
}  // namespace pikuro::testing
