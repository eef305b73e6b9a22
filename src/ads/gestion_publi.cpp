#include "ads/gestion_publi.hpp"

#include <algorithm>

#include "ads/json.hpp"
#include "screens/menu/salir.hpp"
#include "shell/game_world.hpp"
#include "shell/settings.hpp"
#include "shell/store_page.hpp"

namespace pikuro {

void gestion_publi::on_create() {
    persistent = true;
    set_timer(start_up, 3);
    contador_publi = 0;
    num_fades_publi = 0;
}

void gestion_publi::on_timer(int n) {
    switch (n) {
        case start_up:
            start_service();
            break;
        case interstitial_retry:
            sv().ad_service.load_interstitial();
            break;
        case banner_retry:
            loadAllAds();
            break;
        case screen_change:
            screen_changed();
            break;
        default:
            break;
    }
}

void gestion_publi::start_service() {
    log("Iniciamos publicidad");
    auto& ads = sv().ad_service;
    // The identifier is only compared here: it is never logged or passed on.
    const std::string id = sv().dev.device_id();
    if (std::find(settings::test_devices.begin(), settings::test_devices.end(), id) !=
        settings::test_devices.end())
        ads.set_test_device_mode();
    // The players are young children: child-directed, under age, the strictest rating.
    ads.set_child_directed(true);
    ads.set_under_age(true);
    ads.set_max_content_rating(content_rating);
    ads.initialise();
}

void gestion_publi::log(const std::string& line) { sv().log.line(line); }

void gestion_publi::loadAllAds() {
    auto& ads = sv().ad_service;
    // The players are children: whatever the consent flow answered, only non-personalised ads.
    ads.set_non_personalised(true);
    // No interstitial here: the first one is asked for by the pacing of screen changes.
    ads.create_banner(adaptive_banner, true);
}

void gestion_publi::notify_screen_change() { set_timer(screen_change, 1); }

void gestion_publi::showDebugInfo() {
    switch (sv().ad_service.consent_type()) {
        case 2:
            log("Consent type: personalised");
            break;
        case 1:
            log("Consent type: non-personalised");
            break;
        case 0:
            log("Consent type: undetermined");
            break;
        default:
            break;
    }
}

// Runs on the first frame of each screen reached through the fade.
void gestion_publi::screen_changed() {
    auto& ads = sv().ad_service;
    const bool on_menu = w().screen() == screens::menu;
    log("Num publi: " + std::to_string(contador_publi));
    log("Room: " + w().screen());
    num_fades_publi = threshold;
    if (contador_publi >= num_fades_publi && on_menu) {
        if (ads.interstitial_loaded()) {
            ads.show_interstitial();
            log("MUESTRA INTERSTICIAL");
            contador_publi = 0;
        } else {
            // Still due: the next arrival at the menu tries again.
            log("INTERSTICIAL AUN CARGANDO");
            ads.load_interstitial();
        }
        return;
    }
    if (contador_publi == num_fades_publi - 2 && !ads.interstitial_loaded())
        ads.load_interstitial();
    ++contador_publi;
}

void gestion_publi::on_service_event(const service_event& e) {
    // The values come from outside the game: only ever compared, or logged JSON-encoded.
    const std::string* kind = e.kind();
    if (!kind || kind->empty()) return;
    log(json::object(e.fields));
    if (*kind == ad_events::review)
        review_answer(e);
    else
        ads_event(*kind);
}

void gestion_publi::review_answer(const service_event& e) {
    const auto it = e.fields.find("success");
    if (it != e.fields.end() && it->second == "1") {
        log("Review Success");
    } else {
        // The prompt could not be shown: the store page asks for the rating instead.
        open_store_page(sv().dev, settings::app_page);
        log("Review Failed");
    }
}

void gestion_publi::ads_event(const std::string& kind) {
    namespace ev = ad_events;
    auto& ads = sv().ad_service;
    if (kind == ev::initialised) {
        ads.request_consent_update(consent_mode);
    } else if (kind == ev::consent_info_updated) {
        if (ads.consent_status() == consent_required)
            ads.load_consent_form();
        else
            loadAllAds();
    } else if (kind == ev::consent_form_loaded) {
        ads.show_consent_form();
    } else if (kind == ev::consent_form_shown) {
        showDebugInfo();
        loadAllAds();
    } else if (kind == ev::consent_info_failed || kind == ev::consent_form_load_failed ||
               kind == ev::consent_form_show_failed) {
        loadAllAds();
    } else if (kind == ev::banner_loaded) {
        // No banner over the splash or the exit screen.
        if (w().screen() == screens::carga || exit_screen_up(w())) ads.hide_banner();
    } else if (kind == ev::banner_failed) {
        log("BANNER FAILED ON LOAD");
        set_timer(banner_retry, banner_retry_frames);
    } else if (kind == ev::interstitial_loaded) {
        log("Interstitial loaded");
    } else if (kind == ev::interstitial_failed) {
        log("Interstitial FAILED ON LOAD");
        set_timer(interstitial_retry, interstitial_retry_frames);
    }
}

}  // namespace pikuro
