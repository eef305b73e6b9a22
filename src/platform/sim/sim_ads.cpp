/*
 * Plays an ads service with a few flags and a queue of delayed answers. Each request queues an
 * event that poll posts once it is due; for a banner or an interstitial an effect run just before
 * sets the flag that draw or show_interstitial reads. Showing an interstitial uses it up, so
 * another show needs another load and enough polls for it to fall due.
 */
#include "platform/sim/sim_ads.hpp"

#include <string>

namespace pikuro::sim {
namespace {

constexpr colour banner_colour = colour::hex(0xFFD35C);
constexpr colour banner_ink = colour::hex(0x3A2E6E);
constexpr colour badge_colour = colour::hex(0x3A2E6E);
constexpr colour panel_colour = colour::hex(0x2F6F8F);
constexpr colour card_colour = colour::hex(0xFFF6E0);
constexpr colour close_colour = colour::hex(0xE4572E);

text_cmd label(std::string text, double x, double y, double scale, colour c,
               const char* font = "fnt_letras") {
    text_cmd t;
    t.font = font;
    t.text = std::move(text);
    t.x = x, t.y = y;
    t.xscale = t.yscale = scale;
    t.colours = flat(c);
    return t;
}

}  // namespace

void sim_ads::initialise() { answers_.later(400, ad_event(ad_events::initialised)); }

void sim_ads::request_consent_update(int) {
    answers_.later(300, ad_event(ad_events::consent_info_updated));
}

// Only asked for when consent is required, which it never is here; answered all the same.
void sim_ads::load_consent_form() { answers_.later(300, ad_event(ad_events::consent_form_loaded)); }
void sim_ads::show_consent_form() { answers_.later(600, ad_event(ad_events::consent_form_shown)); }

void sim_ads::create_banner(int size_code, bool bottom) {
    // The effect keeps the number of its own banner. With a second banner created 300 ms after the
    // first, the first effect finds 1 against 2 and leaves banner_loaded_ false until the second
    // falls due; both loaded events are still posted.
    const int generation = ++banner_generation_;
    banner_loaded_ = false;
    banner_hidden_ = false;  // a new banner shows once loaded, unless hidden first
    banner_bottom_ = bottom;
    service_event e = ad_event(ad_events::banner_loaded);
    e.fields["size"] = std::to_string(size_code);
    e.fields["width"] = "600";
    e.fields["height"] = "90";
    answers_.later(700, std::move(e), [this, generation] {
        if (generation == banner_generation_) banner_loaded_ = true;
    });
}

void sim_ads::load_interstitial() {
    // A request while one is loading or ready is dropped without an event. Both flags are false
    // while a panel shows, so the next can load behind it.
    if (interstitial_loading_ || interstitial_ready_) return;
    interstitial_loading_ = true;
    answers_.later(800, ad_event(ad_events::interstitial_loaded), [this] {
        interstitial_loading_ = false;
        interstitial_ready_ = true;
    });
}

void sim_ads::show_interstitial() {
    if (!interstitial_ready_) return;
    interstitial_ready_ = false;
    showing_ = true;
    // A press kept from an earlier panel, closed by the back key with the button held, must not
    // count here.
    close_pressed_ = false;
}

void sim_ads::close_interstitial() {
    if (!showing_) return;
    // Input goes back to the game at once, but the closed event waits for the next poll.
    showing_ = false;
    answers_.later(0, ad_event(ad_events::interstitial_closed));
}

void sim_ads::press(double x, double y) { close_pressed_ = on_close(x, y); }

void sim_ads::release(double x, double y) {
    // Closed by a press and a release both on the close button.
    if (close_pressed_ && on_close(x, y)) close_interstitial();
    close_pressed_ = false;
}

void sim_ads::draw(canvas& c) const {
    if (banner_loaded_ && !banner_hidden_ && !showing_) {
        const double top = banner_bottom_ ? banner_top : 0;
        // The strip is 1080 - 990 = 90 high in both places, and its contents are set from top so
        // that they move with it.
        const double bottom = top + (banner_bottom - banner_top);
        c.draw(rect_cmd{0, top, virtual_width, bottom, banner_colour, 1});
        c.draw(round_rect_cmd{14, top + 27, 82, top + 63, 8, 8, badge_colour, 1});
        c.draw(label("Ad", 48, top + 45, 0.55, white));
        c.draw(label("Bouncy Boots: jump like a kangaroo!", 335, top + 45, 0.6, banner_ink));
    }
    if (showing_) {
        c.draw(rect_cmd{0, 0, virtual_width, virtual_height, panel_colour, 1});
        c.draw(round_rect_cmd{40, 200, 560, 880, 36, 36, card_colour, 1});
        c.draw(round_rect_cmd{60, 220, 150, 270, 10, 10, badge_colour, 1});
        c.draw(label("Ad", 105, 245, 0.7, white));
        c.draw(label("Bouncy\nBoots", 300, 440, 1.4, banner_ink, "fnt_titulos"));
        c.draw(label("Jump like a kangaroo,\nsplash like a duck!", 300, 680, 0.85, banner_ink));
        c.draw(round_rect_cmd{close_x1, close_y1, close_x2, close_y2, 24, 24, close_colour, 1});
        // Centred at 515, 85 from the constants on_close tests, so the drawn button and its touch
        // area move together.
        c.draw(label("X", (close_x1 + close_x2) / 2, (close_y1 + close_y2) / 2, 1.3, white,
                     "fnt_titulos"));
        c.draw(label("Desktop stand-in: tap X to close", 300, 1010, 0.55, white));
    }
}

}  // namespace pikuro::sim
