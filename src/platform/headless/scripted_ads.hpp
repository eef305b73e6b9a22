#pragma once
#include <string>
#include <vector>

#include "platform/ads.hpp"

namespace pikuro {

// Ads and review services for tests: they record every call and answer only what the
// test posts to the world's event queue, in any order, at any frame.
class scripted_ads : public ads {
public:
    std::vector<std::string> calls;
    int status = 0, type = 0;
    bool loaded = false;

    void set_test_device_mode() override { calls.push_back("test_device_mode"); }
    void set_child_directed(bool on) override { calls.push_back(on ? "child_directed" : "child_directed_off"); }
    void set_under_age(bool on) override { calls.push_back(on ? "under_age" : "under_age_off"); }
    void set_max_content_rating(int code) override { calls.push_back("max_rating " + std::to_string(code)); }
    void initialise() override { calls.push_back("initialise"); }
    void request_consent_update(int mode) override { calls.push_back("consent_update " + std::to_string(mode)); }
    int consent_status() const override { return status; }
    int consent_type() const override { return type; }
    void load_consent_form() override { calls.push_back("load_consent_form"); }
    void show_consent_form() override { calls.push_back("show_consent_form"); }
    void set_non_personalised(bool on) override { calls.push_back(on ? "non_personalised" : "personalised"); }
    void create_banner(int size, bool bottom) override {
        calls.push_back("create_banner " + std::to_string(size) + (bottom ? " bottom" : " top"));
    }
    void show_banner() override { calls.push_back("show_banner"); }
    void hide_banner() override { calls.push_back("hide_banner"); }
    void load_interstitial() override { calls.push_back("load_interstitial"); }
    bool interstitial_loaded() const override { return loaded; }
    void show_interstitial() override {
        calls.push_back("show_interstitial");
        loaded = false;
    }
};

class scripted_review : public review {
public:
    int shown = 0;
    void show_review() override { ++shown; }
};

}  // namespace pikuro
