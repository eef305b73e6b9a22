#pragma once
// The groups drawn ahead: what a frame may soon draw (the overlay a press opens), kept with
// their keys so that the canvas composes them on the frames before any frame shows them,
// one a frame (sdl_canvas_draws.cpp, compose_ahead()).
//
// No renderer here: the draws, their groups of texts and the keys the text cache composes
// them under. Tested by tests/sdl/sdl_canvas_test.cpp.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "interfaces/canvas.hpp"
#include "platform/sdl/frame_difference.hpp"

namespace pikuro::sdl {

class ahead_groups {
public:
    // Draws from now on are drawn ahead, and stand for those drawn ahead before.
    void begin();
    // The run is complete: its groups of texts are keyed, each to be looked at once.
    void end();
    bool drawing() const { return drawing_; }
    void draw(const draw_cmd& cmd);
    void begin_group();
    void end_group();

    struct keyed {
        draw_group group;
        std::string key;
    };
    const std::vector<draw_cmd>& draws() const { return draws_; }
    // The keys of the groups of the last run.
    std::set<std::string> keys() const;
    // The next group not looked at yet since the last run (or since again()); null when
    // every one was.
    const keyed* next();
    // Every group is to be looked at again (the textures made for the output are gone).
    void again() { next_ = 0; }

private:
    std::vector<draw_cmd> draws_;
    std::vector<draw_group> marked_;  // as drawn
    std::vector<keyed> groups_;       // those of texts, with their keys
    bool drawing_ = false, grouping_ = false;
    std::size_t next_ = 0;
};

}  // namespace pikuro::sdl
