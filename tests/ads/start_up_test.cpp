/*
 * Checks the ads manager from its creation on the splash to its first banner request: the frame
 * and order of the start-up calls, test device mode, the consent flow and the settings it relies
 * on. A fake ad service records calls and reports a chosen consent status, while the tests post
 * the answers one frame at a time. Start-up runs in frame 23, so device and consent values are set
 * before that, and the consent tests mark the call list after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "ads/ads_game.hpp"
#include "shell/settings.hpp"

namespace pikuro::testing {
namespace {

using calls_t = std::vector<std::string>;

// Running 20, 2 and 1 frames separates the manager's creation from its start: it is in the world
// from frame 20 but must stay silent through frame 22.
TEST(AdsStartUp, RunsInFrame23WithTheChildAudienceCallsInOrder) {
    ads_game g;
    g.run(20);
    ASSERT_TRUE(g.world.exists<gestion_publi>());  // the splash makes it in frame 20
    g.run(2);
    EXPECT_TRUE(g.ads.calls.empty());
    EXPECT_TRUE(g.log.lines.empty());
    g.run(1);  // frame 23
    // Comparing the whole list fixes the order as well: the audience settings have to be made
    // before the service is initialised.
    EXPECT_EQ(g.ads.calls, (calls_t{"child_directed", "under_age", "max_rating 0", "initialise"}));
    EXPECT_EQ(g.log.lines, (calls_t{"Iniciamos publicidad"}));
    EXPECT_EQ(g.manager().contador_publi, 0);
    EXPECT_EQ(g.manager().num_fades_publi, 0);
}

TEST(AdsStartUp, TestDeviceModeOnlyForAnExactMatchAndTheIdentifierIsNeverLogged) {
    // This entry has to contain a letter, or lower-casing would leave it equal to a listed
    // identifier and its row could not expect false.
    std::string lower = settings::test_devices[2];
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    struct row {
        std::string id;
        bool test_mode;
    };
    // Near misses: an unlisted identifier of the right shape, none at all, a listed one in lower
    // case, and a listed one without its first character.
    std::vector<row> rows = {
        {"0123456789ABCDEF0123456789ABCDEF", false},
        {"", false},
        {lower, false},
        {settings::test_devices[2].substr(1), false},
    };
    for (const auto& id : settings::test_devices) rows.push_back({id, true});
    for (const auto& r : rows) {
        SCOPED_TRACE("id " + r.id);
        ads_game g;
        // Set before any frame runs, so that start-up finds it in frame 23.
        g.device.id = r.id;
        g.run(23);
        calls_t want = {"child_directed", "under_age", "max_rating 0", "initialise"};
        // Test mode has to be switched on ahead of every other call.
        if (r.test_mode) want.insert(want.begin(), "test_device_mode");
        EXPECT_EQ(g.ads.calls, want);
        // Through the whole flow to the menu, the identifier shows up in no line.
        g.answer(ad_events::initialised);
        g.answer(ad_events::consent_info_updated);
        g.settle_on_menu();
        // Searching for an empty text succeeds at position 0 of any line, so the check below would
        // fail for this row without meaning anything.
        if (r.id.empty()) continue;
        for (const auto& line : g.log.lines) EXPECT_EQ(line.find(r.id), std::string::npos) << line;
    }
}

TEST(AdsSettings, TestDevicesAre32UpperCaseHexDigitsAndAddressesAreHttps) {
    // Identifiers are matched exactly, so an entry typed in lower case or with a digit missing
    // would never switch test mode on.
    for (const auto& id : settings::test_devices) {
        EXPECT_EQ(id.size(), 32u) << id;
        EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        })) << id;
    }
    std::vector<std::string> pages = {settings::app_page, settings::noads_page,
                                      settings::developer_page};
    pages.insert(pages.end(), settings::promoted_pages.begin(), settings::promoted_pages.end());
    // rfind with position 0 looks at the start only, so this is a "begins with" check.
    for (const auto& p : pages) EXPECT_EQ(p.rfind("https://", 0), 0u) << p;
    std::sort(pages.begin(), pages.end());
    // Sorting puts equal addresses side by side, where adjacent_find sees them; reaching the end
    // means there are none.
    EXPECT_EQ(std::adjacent_find(pages.begin(), pages.end()), pages.end())
        << "two settings share an address";
}

// Every branch of the consent flow: the answers the service gives, in order, and what the
// manager asks of it after "initialise".
struct consent_case {
    const char* name;
    // The consent status the fake service reports. Of the values tried, 0 to 3, only 2 leads to
    // the form.
    int status;
    std::vector<std::string> answers;
    // Start-up calls are not listed, because the mark is taken after frame 23.
    calls_t calls;
};

// The players are children: every branch asks for non-personalised ads before the banner.
TEST(AdsConsent, EveryBranchEndsWithNonPersonalisedAdsAndOneAdaptiveBannerAtTheBottom) {
    namespace ev = ad_events;
    const std::string banner = "create_banner 6 bottom", npa = "non_personalised";
    // With status 2 each answer triggers the next request: initialised asks for the update, the
    // updated info loads the form, the loaded form is shown, and the shown form leads to the ads
    // setting and the banner. A failure at any of these steps jumps straight to those last two
    // calls. The failed update also has status 2, to show that the form is then skipped even so.
    const std::vector<consent_case> cases = {
        {"not required",
         0,
         {ev::initialised, ev::consent_info_updated},
         {"consent_update -1", npa, banner}},
        {"status 1 is not required",
         1,
         {ev::initialised, ev::consent_info_updated},
         {"consent_update -1", npa, banner}},
        {"status 3 is not required",
         3,
         {ev::initialised, ev::consent_info_updated},
         {"consent_update -1", npa, banner}},
        {"required, form shown",
         2,
         {ev::initialised, ev::consent_info_updated, ev::consent_form_loaded,
          ev::consent_form_shown},
         {"consent_update -1", "load_consent_form", "show_consent_form", npa, banner}},
        {"update failed",
         2,
         {ev::initialised, ev::consent_info_failed},
         {"consent_update -1", npa, banner}},
        {"form failed to load",
         2,
         {ev::initialised, ev::consent_info_updated, ev::consent_form_load_failed},
         {"consent_update -1", "load_consent_form", npa, banner}},
        {"form failed to show",
         2,
         {ev::initialised, ev::consent_info_updated, ev::consent_form_loaded,
          ev::consent_form_show_failed},
         {"consent_update -1", "load_consent_form", "show_consent_form", npa, banner}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ads_game g;
        g.ads.status = c.status;
        g.run(23);
        const auto mark = g.ads.calls.size();
        for (const auto& a : c.answers) g.answer(a);
        EXPECT_EQ(g.calls_since(mark), c.calls);
        // Each answer is logged as a record; no interstitial is asked for by the flow.
        for (const auto& a : c.answers) EXPECT_TRUE(g.logged("{\"type\":\"" + a + "\"}")) << a;
    }
}

TEST(AdsConsent, TheShownFormLogsTheConsentTypeBeforeTheBanner) {
    // Types 7 and -1 have no text: they add no line, yet the banner is still asked for.
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {2, {"Consent type: personalised"}},
        {1, {"Consent type: non-personalised"}},
        {0, {"Consent type: undetermined"}},
        {7, {}},
        {-1, {}},
    };
    for (const auto& [type, lines] : cases) {
        SCOPED_TRACE(type);
        ads_game g;
        g.ads.status = 2;
        g.ads.type = type;
        g.run(23);
        const auto mark = g.log_mark();
        const auto calls = g.ads.calls.size();
        // Posted without the update and load answers that normally come first, so the marks hold
        // this one handler's output alone.
        g.answer(ad_events::consent_form_shown);
        std::vector<std::string> want = {R"({"type":"consent_form_shown"})"};
        want.insert(want.end(), lines.begin(), lines.end());
        EXPECT_EQ(g.log_since(mark), want);
        EXPECT_EQ(g.calls_since(calls), (calls_t{"non_personalised", "create_banner 6 bottom"}));
    }
}

}  // namespace
}  // namespace pikuro::testing
