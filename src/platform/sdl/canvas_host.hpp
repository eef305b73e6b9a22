#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "interfaces/canvas.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "runtime/manifest.hpp"

namespace pikuro::sdl {

// The canvas the game draws to. It keeps each frame as the game drew it and hands it to the
// sdl_canvas of the current renderer, with two exceptions:
// - a frame that needs a file which has not arrived yet (a browser still fetching it) is
//   held back, and the app runs no game frame while one is: the game waits for its files as
//   it would for a slow disk, and the frame is shown once they are there. Until then the last
//   frame shown stays, with a small waiting sign of notes once the wait is long enough to see;
// - after the graphics device was lost, the renderer and its canvas are made anew
//   (replace_output): the new one is given the last frame at once, and makes every picture
//   and text of it again from its file.
class canvas_host : public canvas {
public:
    canvas_host(const manifest& assets, std::unique_ptr<sdl_canvas> output);

    void begin_frame() override;
    void draw(const draw_cmd& cmd) override;
    void begin_group() override;
    void end_group() override;
    void end_frame() override;
    // What is drawn ahead goes to the output as it ends (once its fonts are there), and
    // again to the output of a new renderer; it never holds a frame back.
    void begin_ahead() override;
    void end_ahead() override;

    sdl_canvas& output() { return *output_; }
    // Drops the renderer's canvas (before its renderer goes) and keeps the frame to show.
    void drop_output();
    // The canvas of a new renderer; it shows the last frame shown at once.
    void replace_output(std::unique_ptr<sdl_canvas> output);
    // Draws `f` now, as a frame the game has not drawn: the pictures it needs are made
    // ahead (while something else stands over the output), and the game's next frame is
    // drawn whole.
    void draw_ahead(const std::vector<draw_cmd>& f);
    // True while a frame waits for files.
    bool holding() const { return holding_; }
    // One step of the wait: the held frame is shown if its files are all there (and
    // holding() turns false); otherwise the waiting sign moves on.
    void keep_waiting();
    // Steps waited in all, for the page's figures.
    std::size_t steps_waited() const { return steps_waited_; }

    // How many steps of a wait pass before its sign shows (a short wait stays unseen).
    static constexpr int sign_after = 10;

private:
    struct op {
        enum class kind { draw, begin_group, end_group } what = kind::draw;
        draw_cmd cmd;
    };
    using frame = std::vector<op>;

    // True when every picture and font the frame draws with is there; asks for those that
    // are not, as waited for (unless `waited_for` is false: then it only looks).
    bool arrived(const frame& f, bool waited_for = true) const;
    void show(const frame& f, int sign_step = -1);
    // Hands what was drawn ahead to the output, if its files are there and it has not yet.
    void give_ahead();
    // The draws and group marks of `f`, to the output.
    void replay(const frame& f);

    const manifest& assets_;
    std::unique_ptr<sdl_canvas> output_;
    std::function<void(canvas&)> overlay_;  // carried over to a new output
    frame drawing_, shown_, held_, ahead_;
    bool holding_ = false;
    bool drawing_ahead_ = false, ahead_given_ = true;
    int waited_ = 0;
    std::size_t steps_waited_ = 0;
};

}  // namespace pikuro::sdl
