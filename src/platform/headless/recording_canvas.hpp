#pragma once
#include <string>
#include <vector>

#include "interfaces/canvas.hpp"

namespace pikuro {

// Keeps every draw call of the last frame, with all its arguments.
class recording_canvas : public canvas {
public:
    void begin_frame() override { frame_.clear(); }
    void draw(const draw_cmd& cmd) override { (ahead_on_ ? runs_.back() : frame_).push_back(cmd); }
    void begin_ahead() override {
        runs_.emplace_back();
        ahead_on_ = true;
    }
    void end_ahead() override { ahead_on_ = false; }
    void end_frame() override { ++frames_; }
    void prepare_background(const std::string& name) override { prepared_.push_back(name); }
    const std::vector<draw_cmd>& calls() const { return frame_; }
    // The draws of the last run drawn ahead (none of them is among the frame's calls).
    const std::vector<draw_cmd>& ahead() const { return runs_.empty() ? none_ : runs_.back(); }
    // Every run drawn ahead, the first first.
    const std::vector<std::vector<draw_cmd>>& ahead_runs() const { return runs_; }
    // The last run drawn ahead in which a text reads `text` (empty if none).
    const std::vector<draw_cmd>& ahead_with(const std::string& text) const {
        for (auto run = runs_.rbegin(); run != runs_.rend(); ++run)
            for (const auto& c : *run)
                if (const auto* t = std::get_if<text_cmd>(&c); t && t->text == text) return *run;
        return none_;
    }
    int frames() const { return frames_; }
    // Every background asked to be prepared, in order.
    const std::vector<std::string>& prepared() const { return prepared_; }

private:
    std::vector<draw_cmd> frame_, none_;
    std::vector<std::vector<draw_cmd>> runs_;
    bool ahead_on_ = false;
    std::vector<std::string> prepared_;
    int frames_ = 0;
};

}  // namespace pikuro
