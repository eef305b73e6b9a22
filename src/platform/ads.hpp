#pragma once

namespace pikuro {

// The phone's mobile ads service with its user-consent flow. Calls return at once; the
// answers arrive later as service events (see service_event.hpp) of these kinds:
//   "initialised", "consent_info_updated", "consent_info_failed", "consent_form_loaded",
//   "consent_form_load_failed", "consent_form_shown", "consent_form_show_failed",
//   "banner_loaded", "banner_failed", "interstitial_loaded", "interstitial_failed".
class ads {
public:
    virtual ~ads() = default;
    virtual void set_test_device_mode() = 0;
    virtual void set_child_directed(bool on) = 0;
    virtual void set_under_age(bool on) = 0;
    // 0 is the most restrictive content rating.
    virtual void set_max_content_rating(int code) = 0;
    virtual void initialise() = 0;
    virtual void request_consent_update(int mode) = 0;
    // 2 when consent is required.
    virtual int consent_status() const = 0;
    // 2 personalised, 1 non-personalised, 0 undetermined.
    virtual int consent_type() const = 0;
    virtual void load_consent_form() = 0;
    virtual void show_consent_form() = 0;
    virtual void set_non_personalised(bool on) = 0;
    // Size code 6 is the adaptive banner.
    virtual void create_banner(int size_code, bool bottom) = 0;
    virtual void show_banner() = 0;
    virtual void hide_banner() = 0;
    virtual void load_interstitial() = 0;
    virtual bool interstitial_loaded() const = 0;
    virtual void show_interstitial() = 0;
};

// The platform's in-app review prompt; answers with a "review" event whose "success"
// field is "1" or "0".
class review {
public:
    virtual ~review() = default;
    virtual void show_review() = 0;
};

}  // namespace pikuro
