#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "interfaces/service_event.hpp"

namespace pikuro::sim {

// Answers of a desktop stand-in, each due some milliseconds after it was asked for. The
// app calls poll() once a frame, on the frame loop, with its clock; due answers are posted
// to the game in the order they fell due, after their effect on the stand-in has been made.
class answers {
public:
    void connect(event_sink& sink) { sink_ = &sink; }

    // Posts `e` `delay_ms` after the last poll, running `effect` just before.
    void later(std::uint64_t delay_ms, service_event e, std::function<void()> effect = {}) {
        pending_.push_back({now_ + delay_ms, order_++, std::move(e), std::move(effect)});
    }

    void poll(std::uint64_t now_ms) {
        now_ = now_ms;
        for (;;) {
            auto due = pending_.end();
            for (auto it = pending_.begin(); it != pending_.end(); ++it)
                if (it->at <= now_ && (due == pending_.end() || it->at < due->at ||
                                       (it->at == due->at && it->order < due->order)))
                    due = it;
            if (due == pending_.end()) return;
            pending e = std::move(*due);
            pending_.erase(due);
            if (e.effect) e.effect();
            if (sink_) sink_->post(std::move(e.event));
        }
    }

private:
    struct pending {
        std::uint64_t at, order;
        service_event event;
        std::function<void()> effect;
    };
    event_sink* sink_ = nullptr;
    std::uint64_t now_ = 0, order_ = 0;
    std::vector<pending> pending_;
};

}  // namespace pikuro::sim
