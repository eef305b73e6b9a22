#pragma once
#include <string>
#include <vector>

#include "interfaces/ads.hpp"

namespace pikuro {

// Ads service for tests: it records every call, in order, and answers nothing by itself.
// The test posts whatever answers it wants to the world's event queue (ad_event(...),
// review_answer(...)), in any order, at any frame, and sets what the queries return.
class scripted_ads : public ads {
public:
    // Every call that asks the service to do something, e.g. "create_banner 6 bottom".
    std::vector<std::string> calls;
    // Every query, e.g. "consent_status", kept apart so that `calls` reads as the actions.
    mutable std::vector<std::string> queries;
    int status = 0;       // what consent_status() returns (2: consent required)
    int type = 0;         // what consent_type() returns
    bool loaded = false;  // whether an interstitial is loaded; showing one uses it up

    void set_test_device_mode() override { calls.push_back("test_device_mode"); }
    void set_child_directed(bool on) override {
        calls.push_back(on ? "child_directed" : "child_directed_off");
    }
    void set_under_age(bool on) override { calls.push_back(on ? "under_age" : "under_age_off"); }
    void set_max_content_rating(int code) override {
        calls.push_back("max_rating " + std::to_string(code));
    }
    void initialise() override { calls.push_back("initialise"); }
    void request_consent_update(int mode) override {
        calls.push_back("consent_update " + std::to_string(mode));
    }
    int consent_status() const override {
        queries.push_back("consent_status");
        return status;
    }
    int consent_type() const override {
        queries.push_back("consent_type");
        return type;
    }
    void load_consent_form() override { calls.push_back("load_consent_form"); }
    void show_consent_form() override { calls.push_back("show_consent_form"); }
    void set_non_personalised(bool on) override {
        calls.push_back(on ? "non_personalised" : "personalised");
    }
    void create_banner(int size, bool bottom) override {
        calls.push_back("create_banner " + std::to_string(size) + (bottom ? " bottom" : " top"));
    }
    void show_banner() override { calls.push_back("show_banner"); }
    void hide_banner() override { calls.push_back("hide_banner"); }
    void load_interstitial() override { calls.push_back("load_interstitial"); }
    bool interstitial_loaded() const override {
        queries.push_back("interstitial_loaded");
        return loaded;
    }
    void show_interstitial() override {
        calls.push_back("show_interstitial");
        loaded = false;
    }

    // How many calls equal `call`.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

// Review prompt for tests: counts the prompts; the test posts the answer.
class scripted_review : public review {
public:
    int shown = 0;
    void show_review() override { ++shown; }
};

}  // namespace pikuro
