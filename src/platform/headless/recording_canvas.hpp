#pragma once
#include <string>
#include <vector>

#include "interfaces/canvas.hpp"

namespace pikuro {

// Keeps every draw call of the last frame, with all its arguments.
class recording_canvas : public canvas {
public:
    void begin_frame() override { frame_.clear(); }
    void draw(const draw_cmd& cmd) override { (ahead_on_ ? ahead_ : frame_).push_back(cmd); }
    void begin_ahead() override {
        ahead_.clear();
        ahead_on_ = true;
        ++ahead_runs_;
    }
    void end_ahead() override { ahead_on_ = false; }
    void end_frame() override { ++frames_; }
    void prepare_background(const std::string& name) override { prepared_.push_back(name); }
    const std::vector<draw_cmd>& calls() const { return frame_; }
    // The draws of the last run drawn ahead (none of them is among the frame's calls).
    const std::vector<draw_cmd>& ahead() const { return ahead_; }
    int ahead_runs() const { return ahead_runs_; }
    int frames() const { return frames_; }
    // Every background asked to be prepared, in order.
    const std::vector<std::string>& prepared() const { return prepared_; }

private:
    std::vector<draw_cmd> frame_, ahead_;
    bool ahead_on_ = false;
    std::vector<std::string> prepared_;
    int frames_ = 0, ahead_runs_ = 0;
};

}  // namespace pikuro
