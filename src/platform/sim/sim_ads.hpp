#pragma once
#include "platform/ads.hpp"
#include "platform/service_event.hpp"

namespace pikuro::sim {

// The desktop's stand-in for the phone's ads service.
class sim_ads : public ads {
public:
    // Where the answers go (the game's world), once it exists.
    void connect(event_sink& sink) { sink_ = &sink; }
    void set_test_device_mode() override {}
    void set_child_directed(bool) override {}
    void set_under_age(bool) override {}
    void set_max_content_rating(int) override {}
    void initialise() override {}
    void request_consent_update(int) override {}
    int consent_status() const override { return 0; }
    int consent_type() const override { return 0; }
    void load_consent_form() override {}
    void show_consent_form() override {}
    void set_non_personalised(bool) override {}
    void create_banner(int, bool) override {}
    void show_banner() override {}
    void hide_banner() override {}
    void load_interstitial() override {}
    bool interstitial_loaded() const override { return false; }
    void show_interstitial() override {}

private:
    event_sink* sink_ = nullptr;
};

// The desktop's stand-in for the in-app review prompt.
class sim_review : public review {
public:
    void connect(event_sink& sink) { sink_ = &sink; }
    void show_review() override {}

private:
    event_sink* sink_ = nullptr;
};

}  // namespace pikuro::sim
