#pragma once
#include "interfaces/ads.hpp"
#include "interfaces/phone_services.hpp"

namespace pikuro {

// The ads service of a build that has no ad network (the desktop, the browser). It answers
// every request, on the next frame, with the failure the service would report: the ads
// manager takes its failure paths, so there is no banner and no interstitial. The events
// carry the reason, which only the debug log shows.
class no_ads : public stand_in_ads {
public:
    void connect(event_sink& sink) { sink_ = &sink; }

    void initialise() override;
    void request_consent_update(int) override;
    void load_consent_form() override;
    void show_consent_form() override;
    void create_banner(int, bool) override;
    void show_banner() override {}
    void hide_banner() override {}
    void load_interstitial() override;
    bool interstitial_loaded() const override { return false; }
    void show_interstitial() override {}

private:
    void fail(const char* kind);
    event_sink* sink_ = nullptr;
};

// The review prompt of a build without an app store: it answers failure on the next frame,
// and the game then opens the store page in the browser instead.
class no_review : public review {
public:
    void connect(event_sink& sink) { sink_ = &sink; }
    void show_review() override;

private:
    event_sink* sink_ = nullptr;
};

// No phone services at all.
using no_services = service_pair<no_ads, no_review>;

}  // namespace pikuro
