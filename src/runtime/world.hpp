#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/input.hpp"
#include "interfaces/platform.hpp"
#include "interfaces/service_event.hpp"
#include "runtime/element.hpp"
#include "runtime/freeze_set.hpp"
#include "runtime/manifest.hpp"
#include "runtime/painter.hpp"
#include "runtime/rng.hpp"

namespace pikuro {

// A screen: a name, the background picture it starts with, and a factory that creates
// the elements standing on it from its start, in a fixed order.
struct screen_def {
    std::string name;
    std::string background;
    std::function<void(world&)> factory;
};

// The elements, the screens and the frame loop. One frame runs, in this order:
//   1. service events queued before the frame, one at a time;
//   2. timers; 3. input, in arrival order; 4. per-frame steps; 5. movement;
//   6. drawing: background, then elements from highest depth to lowest (ties in
//      creation order), each its own sprite and then its draw step;
//   7. end of frame: removed elements go, a requested change of screen takes effect.
// An element created during a frame joins from the next phase that has not started yet.
// A frozen element takes part in nothing and is not found by find/exists/all.
class world : public event_sink, public input_target {
public:
    world(platform& services, const manifest& assets, std::uint64_t seed);
    ~world() override;

    void add_screen(screen_def def);
    // The names of the screens added, in name order.
    std::vector<std::string> screen_names() const;
    // The backgrounds that can follow `screen` (those of the screens and overlays reached
    // from it): asked of the canvas to prepare once it is entered.
    void add_following_backgrounds(const std::string& screen, std::vector<std::string> next);
    // What the screen that follows `screen` shows first and takes long to make (its
    // pictures, its composed texts): drawn ahead once it is entered (canvas::begin_ahead),
    // so that the canvas makes them ready on its frames rather than on the new screen's.
    void add_following_look(const std::string& screen, std::function<void(painter&)> look);
    // Enters the first screen of a run; a restart of the game comes back to it.
    void start(const std::string& first_screen);

    // Runs one frame.
    void frame();

    // Creates an element at (x, y) and depth, and runs its creation step at once.
    template <class T, class... Args>
    T& create(double x, double y, int depth = 0, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& e = *owned;
        adopt(std::move(owned), x, y, depth);
        e.on_create();
        return e;
    }
    void remove(element& e);

    template <class T>
    T* find() const {
        for (const auto& e : elements_)
            if (live(*e))
                if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }
    template <class T>
    bool exists() const {
        return find<T>() != nullptr;
    }
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (const auto& e : elements_)
            if (live(*e))
                if (auto* t = dynamic_cast<T*>(e.get())) out.push_back(t);
        return out;
    }
    // Every element not removed, frozen or not, in creation order (for tests and tools).
    std::vector<element*> everything() const;

    void freeze_all();
    void unfreeze_all();
    // Freezes every element that is none of the kinds given.
    template <class... Keep>
    void freeze_all_except() {
        for (auto& e : elements_)
            if (!e->removed_ && !(dynamic_cast<Keep*>(e.get()) || ...)) e->frozen_ = true;
    }
    void unfreeze(element& e) { e.frozen_ = false; }

    // The elements that one freeze stopped (runtime/freeze_set.hpp).
    using freeze_set = pikuro::freeze_set;
    // Freezes every running element that is none of the kinds given, and tells which.
    template <class... Keep>
    freeze_set freeze_running_except() {
        freeze_set stopped;
        for (auto& e : elements_)
            if (live(*e) && !(dynamic_cast<Keep*>(e.get()) || ...)) {
                e->frozen_ = true;
                stopped.push_back(e->order_);
            }
        return stopped;
    }
    // Wakes those of the set that still stand.
    void unfreeze(const freeze_set& stopped);

    // Removes every element of kind T, frozen or not, each with its removal step.
    template <class T>
    void remove_all() {
        std::vector<element*> doomed;
        for (auto& e : elements_)
            if (!e->removed_ && dynamic_cast<T*>(e.get())) doomed.push_back(e.get());
        for (auto* e : doomed) remove(*e);
    }

    // Changes of screen take effect at the end of the frame.
    void goto_screen(const std::string& name);
    void restart_screen();
    void restart_game();
    void end_game();
    bool ended() const { return ended_; }

    const std::string& screen() const { return screen_; }
    const std::string& background() const { return background_; }
    void set_background(const std::string& name) { background_ = name; }

    // Input from the platform, in virtual-screen coordinates, queued for the next frame.
    void press(double x, double y) override;
    void release(double x, double y) override;
    void move(double x, double y) override;
    void back() override;
    void key(game_key k) override;
    // The pointer's last known position (as of the input handled so far).
    double pointer_x() const { return pointer_x_; }
    double pointer_y() const { return pointer_y_; }

    // The keyboard's focus road: the live elements that take the focus, in the order the
    // focus visits them (by group, then row, then left to right). The focus shows once a
    // focus key has been used (or Enter or Space that nothing took) and hides at a pointer
    // press; while it shows, Enter and Space tap the focused element's centre.
    std::vector<element*> focus_road() const;
    // The element the focus stands on while it shows: the one it was moved to, or the road's
    // first when that one is gone; nullptr while hidden or when nothing takes the focus.
    element* focused() const;
    bool focus_shown() const { return focus_shown_; }
    // How the focus is drawn, around the focused element's hit area, right before it draws.
    std::function<void(painter&, double x1, double y1, double x2, double y2)> focus_look;
    // One-switch access: the focus shows from the start and steps forward by itself every
    // `frames` frames (0: never), so that one key presses.
    void set_focus_scan(int frames);

    // From any thread: a service answer, delivered at the start of a later frame.
    void post(service_event e) override;

    // Frames since the start of the run, and since the current screen started (its first frame is
    // 1).
    std::uint64_t frame_number() const { return frame_; }
    std::uint64_t screen_frame() const { return screen_frame_; }

    rng& random() { return random_; }
    platform& services() { return services_; }
    const platform& services() const { return services_; }
    const manifest& assets() const { return assets_; }
    painter& pen() { return pen_; }
    // True when the point lies inside the element's sprite (its hit area).
    bool hit(const element& e, double px, double py) const;

private:
    friend class element;
    enum class input_kind { press, release, move, back, key };
    struct input {
        input_kind kind;
        double x, y;
        game_key k = game_key::next;
        bool by_focus = false;  // the tap of Enter or Space on the focused element
    };
    enum class change { none, switch_screen, restart_screen, restart_game };

    void adopt(std::unique_ptr<element> e, double x, double y, int depth);
    bool live(const element& e) const { return !e.removed_ && !e.frozen_; }
    // Live and created before the current phase began.
    bool takes_part(const element& e) const { return live(e) && e.born_ < phase_; }
    std::vector<element*> participants();
    void next_phase() { phase_ = ++phase_counter_; }

    void run_events();
    void run_timers();
    void run_input();
    void dispatch(const input& in);
    void dispatch_key(game_key k);
    void step_focus(int by);
    void step_focus_row(int by);
    // Centres nearer than this up or down stand in one row of the focus road (half a small
    // button).
    static constexpr double row_gap = 40;
    void run_focus_scan();
    void run_steps();
    void run_movement();
    void run_draw();
    void draw_focus(const element& e);
    void end_of_frame();
    void enter(const std::string& name);
    void leave_screen(bool keep_persistent);

    platform& services_;
    const manifest& assets_;
    painter pen_;
    rng random_;
    std::map<std::string, screen_def> screens_;
    std::map<std::string, std::vector<std::string>> following_;
    std::map<std::string, std::function<void(painter&)>> following_looks_;
    std::string first_screen_, screen_, background_;
    std::string prepared_after_;  // the screen whose followers the canvas was asked for
    std::vector<std::unique_ptr<element>> elements_;
    std::uint64_t phase_counter_ = 1, phase_ = 1, order_ = 0;
    std::uint64_t frame_ = 0, screen_frame_ = 0;
    std::vector<input> inputs_;
    double pointer_x_ = 0, pointer_y_ = 0;
    std::mutex events_lock_;
    std::deque<service_event> events_;
    change change_ = change::none;
    std::string next_screen_;
    bool end_requested_ = false, ended_ = false;
    bool focus_shown_ = false;
    std::uint64_t focused_ = 0;  // creation number of the element the focus was moved to
    int focus_scan_ = 0, focus_scan_count_ = 0;
};

}  // namespace pikuro
