#pragma once
#include <string>
#include <utility>

#include "interfaces/service_event.hpp"

namespace pikuro {

// The kinds of answer that the ads and review services post, as the value of the event's
// "type" field. Other fields are the service's own (codes, messages) and are only logged.
namespace ad_events {
inline constexpr const char* initialised = "initialised";
inline constexpr const char* consent_info_updated = "consent_info_updated";
inline constexpr const char* consent_info_failed = "consent_info_failed";
inline constexpr const char* consent_form_loaded = "consent_form_loaded";
inline constexpr const char* consent_form_load_failed = "consent_form_load_failed";
inline constexpr const char* consent_form_shown = "consent_form_shown";
inline constexpr const char* consent_form_show_failed = "consent_form_show_failed";
inline constexpr const char* banner_loaded = "banner_loaded";
inline constexpr const char* banner_failed = "banner_failed";
inline constexpr const char* interstitial_loaded = "interstitial_loaded";
inline constexpr const char* interstitial_failed = "interstitial_failed";
// Told by the service when the player closes a shown interstitial; the game only logs it.
inline constexpr const char* interstitial_closed = "interstitial_closed";
// The review prompt's answer; its "success" field is "1" for success, anything else failure.
inline constexpr const char* review = "review";
}  // namespace ad_events

// An event of the given kind, with no other fields.
inline service_event ad_event(std::string kind) {
    service_event e;
    e.fields["type"] = std::move(kind);
    return e;
}

// The review prompt's answer.
inline service_event review_answer(bool success) {
    service_event e = ad_event(ad_events::review);
    e.fields.emplace("success", std::string(1, success ? '1' : '0'));
    return e;
}

// The phone's mobile ads service with its user-consent flow. Calls return at once; the
// answers arrive later as service events of the kinds above.
class ads {
public:
    virtual ~ads() = default;
    virtual void set_test_device_mode() = 0;
    virtual void set_child_directed(bool on) = 0;
    virtual void set_under_age(bool on) = 0;
    // 0 is the most restrictive content rating.
    virtual void set_max_content_rating(int code) = 0;
    // Answers "initialised".
    virtual void initialise() = 0;
    // Mode -1 is the plain request. Answers "consent_info_updated" or "consent_info_failed".
    virtual void request_consent_update(int mode) = 0;
    // 2 when consent is required (the form must be loaded and shown).
    virtual int consent_status() const = 0;
    // 2 personalised, 1 non-personalised, 0 undetermined.
    virtual int consent_type() const = 0;
    // Answers "consent_form_loaded" or "consent_form_load_failed".
    virtual void load_consent_form() = 0;
    // Answers "consent_form_shown" (once the user has answered) or "consent_form_show_failed".
    virtual void show_consent_form() = 0;
    virtual void set_non_personalised(bool on) = 0;
    // Size code 6 is the adaptive banner. Answers "banner_loaded" or "banner_failed"; a
    // loaded banner shows unless it has been hidden.
    virtual void create_banner(int size_code, bool bottom) = 0;
    virtual void show_banner() = 0;
    virtual void hide_banner() = 0;
    // Answers "interstitial_loaded" or "interstitial_failed".
    virtual void load_interstitial() = 0;
    virtual bool interstitial_loaded() const = 0;
    // Shows the loaded interstitial over the game; it is used up by being shown.
    virtual void show_interstitial() = 0;
};

// The common ground of the builds without the phone's ads service (their stand-ins): the
// settings that shape real ads change nothing, and consent is never required (status and
// type 0). Each stand-in still says how it answers the rest; the phone's own service derives
// from `ads` itself and answers every call.
class stand_in_ads : public ads {
public:
    void set_test_device_mode() override {}
    void set_child_directed(bool) override {}
    void set_under_age(bool) override {}
    void set_max_content_rating(int) override {}
    int consent_status() const override { return 0; }
    int consent_type() const override { return 0; }
    void set_non_personalised(bool) override {}
};

// The platform's in-app review prompt; answers with a "review" event.
class review {
public:
    virtual ~review() = default;
    virtual void show_review() = 0;
};

}  // namespace pikuro
