#pragma once
#include "interfaces/phone_services.hpp"
#include "platform/sim/sim_ads.hpp"
#include "platform/sim/sim_review.hpp"

namespace pikuro::sim {

// The desktop stand-ins for the phone's services, for development and screenshots: ads that
// always load (a banner strip, an interstitial that takes all input until closed) and a
// review prompt that always succeeds.
class sim_services : public service_pair<sim_ads, sim_review> {
public:
    void poll(std::uint64_t now_ms) override {
        ads_.poll(now_ms);
        review_.poll(now_ms);
    }
    void draw_over(canvas& screen) const override { ads_.draw(screen); }
    input_target* capture() override { return ads_.covering() ? &ads_ : nullptr; }
};

}  // namespace pikuro::sim
