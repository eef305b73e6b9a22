/*
 * Answers ads requests and review prompts by posting events to the connected sink, success for
 * starting up and failure for the rest.
 */
#include "platform/none/no_services.hpp"

namespace pikuro {
namespace {
constexpr const char* reason = "no ads on this platform";
}

// The service itself starts, so that the consent step runs and fails like every other.
void no_ads::initialise() {
    if (sink_) sink_->post(ad_event(ad_events::initialised));
}

void no_ads::request_consent_update(int) { fail(ad_events::consent_info_failed); }
void no_ads::load_consent_form() { fail(ad_events::consent_form_load_failed); }
void no_ads::show_consent_form() { fail(ad_events::consent_form_show_failed); }
void no_ads::create_banner(int, bool) { fail(ad_events::banner_failed); }
void no_ads::load_interstitial() { fail(ad_events::interstitial_failed); }

void no_ads::fail(const char* kind) {
    // Until connect() has given a sink there is nowhere to post, so the request goes unanswered.
    if (!sink_) return;
    service_event e = ad_event(kind);
    e.fields["message"] = reason;
    sink_->post(std::move(e));
}

void no_review::show_review() {
    // The false is the failed answer, posted as an event rather than returned to the caller.
    if (sink_) sink_->post(review_answer(false));
}

}  // namespace pikuro
