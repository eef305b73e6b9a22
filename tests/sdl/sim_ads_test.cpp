#include "platform/sim/sim_ads.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/recording_canvas.hpp"

namespace pikuro::sim {
namespace {

// Collects what the stand-in answers.
struct inbox : event_sink {
    // In order of arrival, so back() is the latest answer; an event without a kind is kept as "?".
    std::vector<std::string> kinds;
    void post(service_event e) override { kinds.push_back(e.kind() ? *e.kind() : "?"); }
};

struct stand_in {
    inbox events;
    sim_ads ads;
    std::uint64_t now = 1000;
    stand_in() {
        ads.connect(events);
        ads.poll(now);  // the app polls every frame, so the stand-in knows the time
    }
    // Time moves in steps of 10, so wait(2000) polls 200 times and wait(25) would move it by 30.
    void wait(int ms) {
        for (int t = 0; t < ms; t += 10) ads.poll(now += 10);
    }
    int drawn() {
        recording_canvas c;
        c.begin_frame();
        ads.draw(c);
        return static_cast<int>(c.calls().size());
    }
};

TEST(DesktopAds, AnswersLaterAndTheConsentIsNotRequired) {
    stand_in s;
    s.ads.initialise();
    // Polled at the unchanged time: an answer that needed no delay would already be in the inbox.
    s.ads.poll(s.now);
    EXPECT_TRUE(s.events.kinds.empty());  // never at once
    s.wait(2000);
    ASSERT_EQ(s.events.kinds, std::vector<std::string>{ad_events::initialised});
    s.ads.request_consent_update(-1);
    s.wait(2000);
    EXPECT_EQ(s.events.kinds.back(), ad_events::consent_info_updated);
    EXPECT_NE(s.ads.consent_status(), 2);
}

TEST(DesktopAds, TheBannerIsDrawnOnlyWhenLoadedAndShown) {
    stand_in s;
    EXPECT_EQ(s.drawn(), 0);
    s.ads.create_banner(6, true);
    s.wait(2000);
    EXPECT_EQ(s.events.kinds.back(), ad_events::banner_loaded);
    const int strip = s.drawn();
    EXPECT_GT(strip, 0);
    s.ads.hide_banner();
    EXPECT_EQ(s.drawn(), 0);
    s.ads.show_banner();
    EXPECT_EQ(s.drawn(), strip);
}

TEST(DesktopAds, TheInterstitialCoversTheGameUntilClosed) {
    stand_in s;
    s.ads.load_interstitial();
    s.wait(2000);
    ASSERT_TRUE(s.ads.interstitial_loaded());
    s.ads.show_interstitial();
    EXPECT_TRUE(s.ads.covering());
    EXPECT_FALSE(s.ads.interstitial_loaded());  // shown once
    s.ads.press(300, 600);                      // anywhere but the close button: still covering
    s.ads.release(300, 600);
    EXPECT_TRUE(s.ads.covering());
    const double cx = (sim_ads::close_x1 + sim_ads::close_x2) / 2,
                 cy = (sim_ads::close_y1 + sim_ads::close_y2) / 2;
    s.ads.press(cx, cy);
    s.ads.release(cx, cy);
    EXPECT_FALSE(s.ads.covering());
    // Showing used up the first one, so closing by back() needs another loaded.
    s.ads.load_interstitial();
    s.wait(2000);
    s.ads.show_interstitial();
    s.ads.back();
    EXPECT_FALSE(s.ads.covering());
}

}  // namespace
}  // namespace pikuro::sim
