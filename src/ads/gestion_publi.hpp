#pragma once
#include "shell/game_element.hpp"

namespace pikuro {

// The ads manager: created once by the splash, lives for the whole run. It starts the ads
// service for a child audience, runs the consent flow, loads the banner, paces the
// interstitial by screen changes, retries failed loads, handles the review prompt's answer
// and writes the game's debug log.
class gestion_publi : public game_element {
public:
    // Timers.
    static constexpr int start_up = 0, interstitial_retry = 1, banner_retry = 2, screen_change = 10;
    // Pacing and retry delays, in frames.
    static constexpr int threshold = 10, preload_at = threshold - 2;
    static constexpr int interstitial_retry_frames = 600, banner_retry_frames = 900;
    // Codes passed to and read from the ads service.
    static constexpr int consent_required = 2, consent_mode = -1, content_rating = 0;
    static constexpr int adaptive_banner = 6;

    int contador_publi = 0;   // screen changes since the last interstitial
    int num_fades_publi = 0;  // the interstitial threshold, 10 from the first notice on

    void on_create() override;
    void on_timer(int n) override;
    void on_service_event(const service_event& e) override;

    // The end of every branch of the consent flow: non-personalised ads, and the banner,
    // adaptive, at the bottom.
    void loadAllAds();
    // The fade's notice at each switch of screens: runs on the new screen's first frame,
    // after the creation steps of its elements.
    void notify_screen_change();
    // Logs the consent type that the service reports.
    void showDebugInfo();

private:
    void start_service();
    void screen_changed();
    void ads_event(const std::string& kind);
    void review_answer(const service_event& e);
    void log(const std::string& line);
};

}  // namespace pikuro
