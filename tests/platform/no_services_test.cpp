/*
 * Runs the game on services that answer each ad or review request with a failure. One test calls
 * the ads directly and catches their answers in a sink of its own; the others connect them to a
 * whole game_world and read the outcome from the log, the device and the current screen. There an
 * answer is an event posted to the world, so a test has to run frames before it looks.
 */
#include "platform/none/no_services.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/gestion_publi.hpp"
#include "shell/fade.hpp"
#include "shell/settings.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

// The whole game on a platform without ads or an app store (the desktop's default).
struct game_without_ads {
    // The order matters: files needs folder.path, services needs the members above it, and world
    // needs services. Destruction runs the other way, so the folder goes last.
    temp_folder folder;
    recording_canvas canvas;
    fake_audio audio;
    file_storage files{folder.path};
    scripted_device device;
    no_services none;
    memory_log log;
    platform services{canvas, audio, files, device, none.ad_service(), none.reviews(), log};
    game_world world{services, assets(), 1};

    game_without_ads() {
        // Connected before the start, so that a request made from the first screen on already has
        // a world to answer to.
        none.connect(world);
        world.start(screens::carga);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.frame();
    }
    // Counts whole lines that are equal, not lines that merely contain the text.
    int logged(const std::string& line) const {
        return static_cast<int>(std::count(log.lines.begin(), log.lines.end(), line));
    }
};

TEST(NoAds, EveryRequestAnswersItsFailureOnTheNextFrame) {
    struct inbox : event_sink {
        std::vector<service_event> events;
        void post(service_event e) override { events.push_back(std::move(e)); }
    } sink;
    no_ads ads;
    ads.connect(sink);
    // The lambdas capture nothing, so each converts to a plain function pointer and one loop can
    // serve the six requests.
    const std::vector<std::pair<void (*)(no_ads&), std::string>> cases = {
        {[](no_ads& a) { a.initialise(); }, ad_events::initialised},
        {[](no_ads& a) { a.request_consent_update(-1); }, ad_events::consent_info_failed},
        {[](no_ads& a) { a.load_consent_form(); }, ad_events::consent_form_load_failed},
        {[](no_ads& a) { a.show_consent_form(); }, ad_events::consent_form_show_failed},
        {[](no_ads& a) { a.create_banner(6, true); }, ad_events::banner_failed},
        {[](no_ads& a) { a.load_interstitial(); }, ad_events::interstitial_failed},
    };
    for (const auto& [request, kind] : cases) {
        // Emptied before each request, so that a size of 1 means exactly one answer to this
        // request; the ASSERT also guards the index below.
        sink.events.clear();
        request(ads);
        ASSERT_EQ(sink.events.size(), 1u) << kind;
        EXPECT_EQ(*sink.events[0].kind(), kind);
        if (kind != ad_events::initialised) {
            EXPECT_EQ(sink.events[0].fields.at("message"), "no ads on this platform");
        }
    }
    EXPECT_FALSE(ads.interstitial_loaded());
}

TEST(NoAds, TheAdsManagerTakesItsFailurePathsAndRetries) {
    game_without_ads g;
    // Runs a whole retry interval past the first failure, with frames to spare, so that the second
    // banner has failed too.
    g.run(95 + gestion_publi::banner_retry_frames + 10);
    EXPECT_EQ(g.world.screen(), screens::menu);
    EXPECT_EQ(g.logged(R"({"message":"no ads on this platform","type":"consent_info_failed"})"), 1);
    // The first banner and its retry both fail.
    EXPECT_EQ(g.logged("BANNER FAILED ON LOAD"), 2);
}

TEST(NoAds, AnInterstitialDueOnTheMenuIsNeverShown) {
    game_without_ads g;
    g.run(110);
    auto* manager = g.world.find<gestion_publi>();
    ASSERT_NE(manager, nullptr);
    // Puts the counter at its threshold by hand, so that the next entry to the menu is the one
    // where an interstitial is due.
    manager->contador_publi = gestion_publi::threshold;
    ASSERT_TRUE(fade_to(g.world, screens::menu));
    g.run(30);
    EXPECT_EQ(g.logged("INTERSTICIAL AUN CARGANDO"), 1);
    EXPECT_EQ(g.logged("Interstitial FAILED ON LOAD"), 1);
    EXPECT_EQ(g.logged("MUESTRA INTERSTICIAL"), 0);
}

TEST(NoReview, TheStorePageAsksForTheRatingInstead) {
    game_without_ads g;
    g.run(110);
    g.none.reviews().show_review();
    // The failed review reaches the game as an event, so it takes a frame before the store page
    // opens.
    g.run(1);
    EXPECT_EQ(g.logged("Review Failed"), 1);
    EXPECT_EQ(g.device.opened, std::vector<std::string>{settings::app_page});
}

}  // namespace
}  // namespace pikuro::testing
