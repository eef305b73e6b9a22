#pragma once
#include <cstdint>

#include "interfaces/ads.hpp"
#include "platform/sim/answers.hpp"

namespace pikuro::sim {

// The desktop's stand-in for the in-app review prompt: there is no store to rate in, so it
// answers success half a second later.
class sim_review : public review {
public:
    void connect(event_sink& sink) { answers_.connect(sink); }
    // Once a frame, with the app's clock in milliseconds.
    void poll(std::uint64_t now_ms) { answers_.poll(now_ms); }
    void show_review() override { answers_.later(500, review_answer(true)); }

private:
    answers answers_;
};

}  // namespace pikuro::sim
