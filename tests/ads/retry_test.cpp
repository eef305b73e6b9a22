#include <gtest/gtest.h>

#include "ads/ads_game.hpp"

namespace pikuro::testing {
namespace {

// A failed load is asked for again after a fixed delay, for as long as loads fail, on
// whatever screen the game is by then.
struct retry_case {
    const char* failure;
    const char* line;
    const char* call;
    int delay;
};

TEST(AdsRetry, FailedLoadsAreRetriedAfterTheirDelayAsLongAsTheyFail) {
    const retry_case cases[] = {
        {ad_events::banner_failed, "BANNER FAILED ON LOAD", "create_banner 6 bottom", 900},
        {ad_events::interstitial_failed, "Interstitial FAILED ON LOAD", "load_interstitial", 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        ads_game g;
        g.run(23);
        for (int attempt = 1; attempt <= 3; ++attempt) {
            // The answer is handled at the start of the next frame F; the retry runs in F + delay.
            const auto mark = g.log_mark();
            const int before = g.ads.count(c.call);
            g.world.post(ad_event(c.failure));
            g.run(c.delay);
            const auto lines = g.log_since(mark);
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines[1], c.line);
            EXPECT_EQ(g.ads.count(c.call), before) << "attempt " << attempt;
            g.run(1);
            EXPECT_EQ(g.ads.count(c.call), before + 1) << "attempt " << attempt;
        }
    }
}

TEST(AdsRetry, ALoadedAnswerStopsTheRetries) {
    ads_game g;
    g.run(23);
    g.answer(ad_events::interstitial_failed);
    g.run(600);
    const int loads = g.ads.count("load_interstitial");
    g.answer(ad_events::interstitial_loaded);
    EXPECT_TRUE(g.logged("Interstitial loaded"));
    g.run(1300);
    EXPECT_EQ(g.ads.count("load_interstitial"),
              loads);  // the splash and one menu arrival ask for none
}

}  // namespace
}  // namespace pikuro::testing
