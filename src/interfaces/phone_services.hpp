#pragma once
#include <cstdint>

#include "interfaces/ads.hpp"
#include "interfaces/canvas.hpp"
#include "interfaces/input.hpp"
#include "interfaces/service_event.hpp"

namespace pikuro {

// The services that only a phone really has, the ads service with its consent flow and the
// in-app review prompt, as one build provides them: the phone's own, the desktop stand-ins
// or none at all. The host (the SDL app) connects them to the game's event queue, gives them
// its clock once a frame, draws what they show over the game and lets them take the input.
class phone_services {
public:
    virtual ~phone_services() = default;
    virtual ads& ad_service() = 0;
    virtual review& reviews() = 0;
    // Where the answers go (the game's world), once it exists.
    virtual void connect(event_sink& sink) = 0;
    // Once a frame, before the game's frame, with the host's clock in milliseconds.
    virtual void poll(std::uint64_t /*now_ms*/) {}
    // Draws over every frame of the game (a banner, a full-screen ad).
    virtual void draw_over(canvas& /*screen*/) const {}
    // While this returns a target, all input goes there instead of to the game.
    virtual input_target* capture() { return nullptr; }
};

// Phone services made of one ads service and one review prompt, each of which posts its
// answers to the sink it is connected to.
template <class Ads, class Review>
class service_pair : public phone_services {
public:
    ads& ad_service() override { return ads_; }
    review& reviews() override { return review_; }
    void connect(event_sink& sink) override {
        ads_.connect(sink);
        review_.connect(sink);
    }

protected:
    Ads ads_;
    Review review_;
};

}  // namespace pikuro
