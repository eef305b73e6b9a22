#pragma once
#include <cstdint>

#include "interfaces/ads.hpp"
#include "interfaces/canvas.hpp"
#include "interfaces/input.hpp"
#include "platform/sim/answers.hpp"
#include "platform/sim/sim_review.hpp"

namespace pikuro::sim {

// The desktop's stand-in for the phone's ads service. It answers every call a few hundred
// milliseconds later: consent is not required, banners and interstitials always load. The
// banner is a strip over the bottom of the game, the interstitial a full-screen panel that
// the player closes with its big close button (or the back key); while the panel is up it
// takes all input.
class sim_ads : public stand_in_ads, public input_target {
public:
    // Where the answers go (the game's world), once it exists.
    void connect(event_sink& sink) { answers_.connect(sink); }
    // Once a frame, before the game's frame, with the app's clock in milliseconds.
    void poll(std::uint64_t now_ms) { answers_.poll(now_ms); }
    // Draws the banner and the interstitial over the game's frame (the canvas overlay).
    void draw(canvas& c) const;

    // True while the interstitial covers the game: input then comes here instead.
    bool covering() const { return showing_; }
    // Input in virtual-screen coordinates, while covering.
    void press(double x, double y) override;
    void release(double x, double y) override;
    void move(double, double) override {}
    void back() override { close_interstitial(); }

    // Consent is not required on the desktop (stand_in_ads).
    void initialise() override;
    void request_consent_update(int) override;
    void load_consent_form() override;
    void show_consent_form() override;
    void create_banner(int size_code, bool bottom) override;
    void show_banner() override { banner_hidden_ = false; }
    void hide_banner() override { banner_hidden_ = true; }
    void load_interstitial() override;
    bool interstitial_loaded() const override { return interstitial_ready_; }
    void show_interstitial() override;

    // The banner strip and the close button, in virtual-screen coordinates.
    static constexpr double banner_top = 990, banner_bottom = 1080;
    static constexpr double close_x1 = 460, close_y1 = 30, close_x2 = 570, close_y2 = 140;

private:
    void close_interstitial();
    static bool on_close(double x, double y) {
        return x >= close_x1 && x <= close_x2 && y >= close_y1 && y <= close_y2;
    }

    answers answers_;
    int banner_generation_ = 0;  // a banner created again replaces the one still loading
    bool banner_loaded_ = false, banner_hidden_ = false, banner_bottom_ = true;
    bool interstitial_loading_ = false, interstitial_ready_ = false, showing_ = false;
    bool close_pressed_ = false;
};

}  // namespace pikuro::sim
