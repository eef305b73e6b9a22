/*
 * Records the game's drawing as lists of commands and replays a list to the output canvas once its
 * sprite and font files are there. A finished frame becomes `shown_` and goes out at once, or
 * waits in `held_` until a later keep_waiting() finds its files. `shown_` is kept after the
 * replay, so it can be drawn again under the waiting sign or on a new output. Draws made ahead are
 * kept in a separate list.
 */
#include "platform/sdl/canvas_host.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <variant>

#include "platform/sdl/asset_files.hpp"

namespace pikuro::sdl {
namespace {

// The waiting sign: three of the menu's notes, in colours of its rising notes, rising and
// falling in turn low on the screen.
constexpr const char* sign_notes[] = {"spr_nota1", "spr_nota2", "spr_nota3"};
constexpr colour sign_colours[] = {colour::hex(0x1BA49C), colour::hex(0xF9C70E),
                                   colour::hex(0xE16BAE)};
constexpr double sign_y = 990, sign_gap = 70, sign_rise = 14, sign_period = 24;

}  // namespace

canvas_host::canvas_host(const manifest& assets, std::unique_ptr<sdl_canvas> output)
    : assets_(assets), output_(std::move(output)) {}

void canvas_host::begin_frame() { drawing_.clear(); }

void canvas_host::draw(const draw_cmd& cmd) {
    (drawing_ahead_ ? ahead_ : drawing_).push_back(op{op::kind::draw, cmd});
}

void canvas_host::begin_group() {
    (drawing_ahead_ ? ahead_ : drawing_).push_back(op{op::kind::begin_group, {}});
}

void canvas_host::end_group() {
    (drawing_ahead_ ? ahead_ : drawing_).push_back(op{op::kind::end_group, {}});
}

void canvas_host::begin_ahead() {
    ahead_.clear();
    drawing_ahead_ = true;
}

void canvas_host::end_ahead() {
    drawing_ahead_ = false;
    // A new list was recorded, so it counts as not given even if an older one was. If its files
    // are missing now, show() tries again before each frame.
    ahead_given_ = false;
    give_ahead();
}

void canvas_host::give_ahead() {
    if (ahead_given_ || !output_ || !arrived(ahead_, false)) return;
    ahead_given_ = true;
    output_->begin_ahead();
    replay(ahead_);
    output_->end_ahead();
}

void canvas_host::replay(const frame& f) {
    for (const auto& o : f) {
        if (o.what == op::kind::begin_group)
            output_->begin_group();
        else if (o.what == op::kind::end_group)
            output_->end_group();
        else
            output_->draw(o.cmd);
    }
}

void canvas_host::end_frame() {
    if (arrived(drawing_)) {
        // The swap hands the old frame's storage to `drawing_`, which begin_frame() clears before
        // the next frame is recorded.
        shown_.swap(drawing_);
        show(shown_);
        return;
    }
    held_ = std::move(drawing_);
    holding_ = true;
    waited_ = 0;
}

bool canvas_host::arrived(const frame& f, bool waited_for) const {
    bool all = true;
    for (const auto& o : f) {
        const std::string* file = nullptr;
        if (const auto* s = std::get_if<sprite_cmd>(&o.cmd)) {
            if (const auto* info = assets_.sprite(s->name)) file = &info->file;
        } else if (const auto* b = std::get_if<background_cmd>(&o.cmd)) {
            if (const auto* info = assets_.sprite(b->name)) file = &info->file;
        } else if (const auto* t = std::get_if<text_cmd>(&o.cmd)) {
            if (const auto* info = assets_.font(t->font)) file = &info->file;
        }
        // Every missing file is asked for, not only the first.
        if (file && !(waited_for ? asset_arrived(*file) : asset_here(*file))) all = false;
    }
    return all;
}

void canvas_host::keep_waiting() {
    if (!holding_) return;
    ++steps_waited_;
    if (arrived(held_)) {
        holding_ = false;
        show(held_);
        held_.clear();
        return;
    }
    // With `sign_after` at 10, the first nine steps change nothing on the screen; the tenth shows
    // the last frame with the sign at step 0.
    if (++waited_ >= sign_after) show(shown_, waited_ - sign_after);
}

void canvas_host::show(const frame& f, int sign_step) {
    if (&f != &shown_) shown_ = f;
    if (!output_) return;
    give_ahead();  // when its files came later
    output_->begin_frame();
    replay(shown_);
    if (sign_step >= 0) {
        for (int i = 0; i < 3; ++i) {
            // One cycle takes `sign_period` steps, each note a third of it behind the one before.
            // At step 6 the first note has phase pi/2, so it stands at 990 - 14 = 976 with alpha
            // 1; while its sine is negative it rests at 990 with alpha 0.6.
            const double phase =
                2 * std::numbers::pi * (sign_step / sign_period - static_cast<double>(i) / 3);
            sprite_cmd note;
            note.name = sign_notes[i];
            note.x = virtual_width / 2 + (i - 1) * sign_gap;
            note.y = sign_y - sign_rise * std::max(0.0, std::sin(phase));
            note.xscale = note.yscale = 0.7;
            note.colours = flat(sign_colours[i]);
            note.alpha = 0.6 + 0.4 * std::max(0.0, std::sin(phase));
            output_->draw(note);
        }
    }
    output_->end_frame();
}

void canvas_host::draw_ahead(const std::vector<draw_cmd>& f) {
    frame ahead;
    for (const auto& cmd : f) ahead.push_back(op{op::kind::draw, cmd});
    if (!output_ || !arrived(ahead)) return;
    // show() overwrites `shown_`, so the last frame is set aside and put back, ready for the sign
    // or a new output.
    const frame before = shown_;
    show(ahead);
    shown_ = before;
    output_->invalidate();
}

void canvas_host::drop_output() {
    if (output_) overlay_ = output_->overlay;
    output_.reset();
}

void canvas_host::replace_output(std::unique_ptr<sdl_canvas> output) {
    output_ = std::move(output);
    if (!output_) return;
    output_->overlay = overlay_;
    // An empty list counts as given; otherwise show() hands it to the new output before the frame.
    ahead_given_ = ahead_.empty();
    show(shown_);
}

}  // namespace pikuro::sdl
