#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace pikuro::web {

// The game's own work per frame (events, one world frame, drawing it), in milliseconds, over
// the last frames: what the page's figures report beside the browser's own frame times.
class frame_work {
public:
    static constexpr std::size_t kept = 600;  // 20 s of frames

    void add(double ms) {
        if (times_.size() < kept)
            times_.push_back(ms);
        else
            times_[next_] = ms;
        next_ = (next_ + 1) % kept;
        ++count_;
    }

    // "frames mean p95 max" over the frames kept ("0 0 0 0" before any).
    std::string summary() const {
        if (times_.empty()) return "0 0 0 0";
        std::vector<double> sorted = times_;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double t : sorted) sum += t;
        const double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
        char text[96];
        std::snprintf(text, sizeof text, "%zu %.3f %.3f %.3f", count_,
                      sum / static_cast<double>(sorted.size()), p95, sorted.back());
        return text;
    }

private:
    std::vector<double> times_;
    std::size_t next_ = 0, count_ = 0;
};

}  // namespace pikuro::web
