#pragma once
#include <vector>

#include "interfaces/canvas.hpp"

namespace pikuro {

// Keeps every draw call of the last frame, with all its arguments.
class recording_canvas : public canvas {
public:
    void begin_frame() override { frame_.clear(); }
    void draw(const draw_cmd& cmd) override { frame_.push_back(cmd); }
    void end_frame() override { ++frames_; }
    const std::vector<draw_cmd>& calls() const { return frame_; }
    int frames() const { return frames_; }

private:
    std::vector<draw_cmd> frame_;
    int frames_ = 0;
};

}  // namespace pikuro
