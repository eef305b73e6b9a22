/*
 * Runs the elements of the current screen through a fixed series of phases per frame. Each phase
 * raises a counter, and an element takes part only if it was born under a lower number, so a phase
 * can walk a list of pointers while handlers create, freeze or remove elements. Removal during a
 * frame only sets a flag; end_of_frame frees the memory, which keeps those pointers valid until
 * then. Input and changes of screen are likewise noted when asked for and carried out at their own
 * point in the frame. Service events have a queue of their own, under a lock.
 */
#include "runtime/world.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pikuro {

world::world(platform& services, const manifest& assets, std::uint64_t seed)
    : services_(services), assets_(assets), pen_(services.screen, assets), random_(seed) {}

world::~world() = default;

// The name is copied first, because def is moved from in the next step. A second screen of the
// same name replaces the first.
void world::add_screen(screen_def def) {
    auto name = def.name;
    screens_[name] = std::move(def);
}

std::vector<std::string> world::screen_names() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : screens_) names.push_back(name);
    return names;
}

void world::add_following_backgrounds(const std::string& screen, std::vector<std::string> next) {
    following_[screen] = std::move(next);
}

void world::add_following_look(const std::string& screen, std::function<void(painter&)> look) {
    following_looks_[screen] = std::move(look);
}

// Enters at once, unlike goto_screen: the factory has run by the time this returns.
void world::start(const std::string& first_screen) {
    first_screen_ = first_screen;
    enter(first_screen);
}

// An element made in phase 7 gets born_ = 7; takes_part asks for born_ < phase_, so it joins in
// phase 8. The fields are set before create() calls on_create, which can therefore rely on the
// world, position and depth.
void world::adopt(std::unique_ptr<element> e, double x, double y, int depth) {
    e->world_ = this;
    e->born_ = phase_counter_;
    e->order_ = order_++;
    e->x = x;
    e->y = y;
    e->depth = depth;
    elements_.push_back(std::move(e));
}

// The flag is set before on_remove runs, so a removal step that removes its own element again
// returns here at once, and the step runs only once.
void world::remove(element& e) {
    if (e.removed_) return;
    e.removed_ = true;
    e.on_remove();
}

std::vector<element*> world::everything() const {
    std::vector<element*> out;
    for (const auto& e : elements_)
        if (!e->removed_) out.push_back(e.get());
    return out;
}

void world::freeze_all() {
    for (auto& e : elements_) e->frozen_ = true;
}

void world::unfreeze_all() {
    for (auto& e : elements_) e->frozen_ = false;
}

// Matches by creation number, not by pointer: numbers are not reused, so an element destroyed
// since the freeze is simply not found and no newer one is woken in its place.
void world::unfreeze(const freeze_set& stopped) {
    for (auto& e : elements_)
        if (std::find(stopped.begin(), stopped.end(), e->order_) != stopped.end())
            e->frozen_ = false;
}

// Only one request is held, so the last one made in a frame wins.
void world::goto_screen(const std::string& name) {
    change_ = change::switch_screen;
    next_screen_ = name;
}

void world::restart_screen() { change_ = change::restart_screen; }
void world::restart_game() { change_ = change::restart_game; }
void world::end_game() { end_requested_ = true; }

void world::press(double x, double y) { inputs_.push_back({input_kind::press, x, y}); }
void world::release(double x, double y) { inputs_.push_back({input_kind::release, x, y}); }
void world::move(double x, double y) { inputs_.push_back({input_kind::move, x, y}); }
void world::back() { inputs_.push_back({input_kind::back, 0, 0}); }
void world::key(game_key k) { inputs_.push_back({input_kind::key, 0, 0, k}); }

void world::post(service_event e) {
    std::lock_guard lock(events_lock_);
    events_.push_back(std::move(e));
}

// A sprite 80 wide at xscale -0.5 gives hw = 20: a mirrored element is hit like a plain one. The
// edge itself counts as inside, and rotation plays no part.
bool world::hit(const element& e, double px, double py) const {
    if (e.sprite.empty()) return false;
    const auto* s = assets_.sprite(e.sprite);
    if (!s) return false;
    const double hw = s->width * std::abs(e.xscale) / 2, hh = s->height * std::abs(e.yscale) / 2;
    return std::abs(px - e.x) <= hw && std::abs(py - e.y) <= hh;
}

// Without a known sprite the half sizes stay 0 and the rectangle shrinks to the element's point.
// Needs focus_look to be set, which run_draw checks before it picks an element to ring.
void world::draw_focus(const element& e) {
    double hw = 0, hh = 0;
    if (const auto* s = e.sprite.empty() ? nullptr : assets_.sprite(e.sprite)) {
        hw = s->width * std::abs(e.xscale) / 2;
        hh = s->height * std::abs(e.yscale) / 2;
    }
    focus_look(pen_, e.x - hw, e.y - hh, e.x + hw, e.y + hh);
}

// Handlers may add to elements_ and so move its storage; the elements stay where they are on the
// heap, so loops go over this copy. Callers ask takes_part again before each handler, since an
// earlier one may have frozen or removed the element.
std::vector<element*> world::participants() {
    std::vector<element*> out;
    out.reserve(elements_.size());
    for (auto& e : elements_)
        if (takes_part(*e)) out.push_back(e.get());
    return out;
}

void world::frame() {
    if (ended_) return;
    ++frame_;
    ++screen_frame_;
    run_events();
    run_timers();
    run_input();
    run_steps();
    run_movement();
    run_draw();
    end_of_frame();
}

void world::run_events() {
    next_phase();
    std::size_t pending;
    {
        std::lock_guard lock(events_lock_);
        pending = events_.size();
    }
    // Only what was queued before the frame: a service that answers at once is heard next frame.
    for (; pending > 0; --pending) {
        // The lock is held only while the event is taken out, so a handler may call post without
        // blocking on it.
        service_event e;
        {
            std::lock_guard lock(events_lock_);
            e = std::move(events_.front());
            events_.pop_front();
        }
        for (auto* el : participants())
            if (takes_part(*el)) el->on_service_event(e);
    }
}

void world::run_timers() {
    next_phase();
    for (auto* e : participants()) {
        for (int n = 0; n < element::timer_count; ++n) {
            if (!takes_part(*e)) break;
            auto& t = e->timers_[static_cast<std::size_t>(n)];
            // A timer set during frame F (by an event, a handler, a creation) counts from F + 1,
            // so that a count of N runs out in frame F + N.
            if (t <= 0 || e->timer_set_[static_cast<std::size_t>(n)] == frame_) continue;
            // A count of 3 set in frame 10 goes to 2 in frame 11, to 1 in frame 12 and runs out in
            // frame 13. It is put to -1 before on_timer, so that a handler can set the same timer
            // again without its new count being overwritten.
            t -= 1;
            if (t <= 0) {
                t = -1;
                e->on_timer(n);
            }
        }
    }
}

void world::run_input() {
    next_phase();
    // Taking the whole queue out leaves input added by a handler for the next frame.
    auto queued = std::move(inputs_);
    inputs_.clear();
    for (const auto& in : queued) dispatch(in);
}

void world::dispatch(const input& in) {
    if (in.kind == input_kind::move) {
        pointer_x_ = in.x;
        pointer_y_ = in.y;
        return;
    }
    // Presses and releases move the pointer too, including the taps that dispatch_key makes for
    // the focused element.
    if (in.kind != input_kind::back && in.kind != input_kind::key) {
        pointer_x_ = in.x;
        pointer_y_ = in.y;
    }
    if (in.kind == input_kind::key) {
        dispatch_key(in.k);
        return;
    }
    if (in.kind == input_kind::press && !in.by_focus && focus_scan_ == 0) focus_shown_ = false;
    // An element frozen or removed by an earlier handler of the same input does not get it,
    // nor does one that an earlier handler unfroze: each stage decides who listens up front.
    auto listeners = participants();
    if (in.kind == input_kind::back) {
        for (auto* e : listeners)
            if (takes_part(*e)) e->on_back();
        return;
    }
    const bool pressed = in.kind == input_kind::press;
    for (auto* e : listeners) {
        if (!takes_part(*e) || !hit(*e, in.x, in.y)) continue;
        pressed ? e->on_press(in.x, in.y) : e->on_release(in.x, in.y);
    }
    std::erase_if(listeners, [this](element* e) { return !takes_part(*e); });
    for (auto* e : listeners) {
        if (!takes_part(*e)) continue;
        pressed ? e->on_press_anywhere(in.x, in.y) : e->on_release_anywhere(in.x, in.y);
    }
}

void world::dispatch_key(game_key k) {
    if (k == game_key::forward || k == game_key::backward) {
        step_focus(k == game_key::forward ? 1 : -1);
        return;
    }
    if (k == game_key::up || k == game_key::down) {
        step_focus_row(k == game_key::down ? 1 : -1);
        return;
    }
    const bool presses = k == game_key::sound || k == game_key::next;
    if (presses && focus_shown_) {
        // focused() may have fallen back to the road's first element; storing its number keeps the
        // focus on it when the road changes.
        if (element* target = focused()) {
            // A tap on its centre, as a finger would give it, through the whole pointer path.
            focused_ = target->order_;
            // Copied before the press, whose handlers may move the element, so that press and
            // release fall on the same point.
            const double cx = target->x, cy = target->y;
            dispatch({input_kind::press, cx, cy, k, true});
            dispatch({input_kind::release, cx, cy, k, true});
            return;
        }
    }
    // on_key stands before taken in the expression, so that each listener still gets the key after
    // another has taken it.
    bool taken = false;
    for (auto* e : participants())
        if (takes_part(*e)) taken = e->on_key(k) || taken;
    // On a screen where Enter and Space mean nothing of their own, they show the focus.
    if (presses && !taken) focus_shown_ = true;
}

// Asks for live, not takes_part, so an element created in this very phase is already on the road.
// A negative focus group keeps an element off it.
std::vector<element*> world::focus_road() const {
    std::vector<element*> road;
    for (const auto& e : elements_)
        if (live(*e) && e->focus_group() >= 0) road.push_back(e.get());
    std::stable_sort(road.begin(), road.end(), [](const element* a, const element* b) {
        if (a->focus_group() != b->focus_group()) return a->focus_group() < b->focus_group();
        if (std::abs(a->y - b->y) >= row_gap) return a->y < b->y;
        return a->x < b->x;
    });
    return road;
}

element* world::focused() const {
    if (!focus_shown_) return nullptr;
    const auto road = focus_road();
    for (auto* e : road)
        if (e->order_ == focused_) return e;
    return road.empty() ? nullptr : road.front();
}

void world::step_focus(int by) {
    const auto road = focus_road();
    const bool was_shown = std::exchange(focus_shown_, true);
    if (road.empty()) return;
    const auto at = std::find_if(road.begin(), road.end(),
                                 [this](const element* e) { return e->order_ == focused_; });
    // The remainder of a negative number is negative in C++, hence the added n: on a road of 4, a
    // step of -1 from 0 gives -1, then 3, the last element.
    auto n = static_cast<std::ptrdiff_t>(road.size());
    std::ptrdiff_t i = at == road.end() ? 0 : at - road.begin();
    // The first key that shows the focus shows it where it stands; later ones move it on from
    // where it is seen (the road's first, when the one it stood on has gone).
    if (was_shown) i = ((i + by) % n + n) % n;
    focused_ = road[static_cast<std::size_t>(i)]->order_;
}

void world::step_focus_row(int by) {
    const element* from = focused();
    if (!from) {
        step_focus(by);
        return;
    }
    // The nearest row above or below, and in it the element nearest across.
    const element* best = nullptr;
    // Multiplying by the direction makes dy positive on the side moved to. Going down from y =
    // 200, elements at 300 and 320 have dy 100 and 120 and count as one row, so the smaller dx
    // wins; one at 240 has dy 40, below 100 - 40, and takes over as a nearer row.
    double best_dy = 0, best_dx = 0;
    for (const auto* e : focus_road()) {
        const double dy = (e->y - from->y) * by, dx = std::abs(e->x - from->x);
        if (dy < row_gap) continue;
        const bool nearer_row = !best || dy < best_dy - row_gap;
        const bool same_row = best && std::abs(dy - best_dy) < row_gap;
        if (nearer_row || (same_row && dx < best_dx)) best = e, best_dy = dy, best_dx = dx;
    }
    // Past the last row, the road goes on as Tab takes it (round to the first).
    if (!best) {
        step_focus(by);
        return;
    }
    focused_ = best->order_;
}

void world::set_focus_scan(int frames) {
    focus_scan_ = frames > 0 ? frames : 0;
    focus_scan_count_ = 0;
    if (focus_scan_) focus_shown_ = true;
}

// With a scan of 30, the thirtieth call steps the focus and the count starts over.
void world::run_focus_scan() {
    if (focus_scan_ == 0 || ++focus_scan_count_ < focus_scan_) return;
    focus_scan_count_ = 0;
    step_focus(1);
}

void world::run_steps() {
    next_phase();
    run_focus_scan();
    for (auto* e : participants())
        if (takes_part(*e)) e->on_step();
}

// Directions are in degrees, anticlockwise on a screen whose y grows downwards: speed 5 at 90
// takes 5 from y. No handler runs here, so the list needs no second check.
void world::run_movement() {
    next_phase();
    for (auto* e : participants()) {
        if (e->speed == 0) continue;
        const double a = e->direction * std::numbers::pi / 180.0;
        e->x += e->speed * std::cos(a);
        e->y -= e->speed * std::sin(a);
    }
}

void world::run_draw() {
    next_phase();
    auto order = participants();
    // The lowest depth is drawn last and so ends up on top; the stable sort keeps creation order
    // among equals.
    std::stable_sort(order.begin(), order.end(),
                     [](const element* a, const element* b) { return a->depth > b->depth; });
    const element* ringed = focus_look ? focused() : nullptr;
    auto& screen = services_.screen;
    screen.begin_frame();
    if (!background_.empty()) screen.draw(background_cmd{background_});
    for (auto* e : order) {
        if (!takes_part(*e)) continue;
        if (e == ringed) draw_focus(*e);
        if (!e->sprite.empty() && e->alpha > 0)
            pen_.sprite(e->sprite, e->frame, e->x, e->y, e->xscale, e->yscale, e->rotation,
                        e->blend, e->alpha);
        e->on_draw(pen_);
    }
    screen.end_frame();
    // After the frame, so that the canvas decodes what it shows first.
    if (screen_ != prepared_after_) {
        // Noted by name, so the work is done once on arrival, and restarting the same screen does
        // not ask for it again.
        prepared_after_ = screen_;
        if (auto it = following_.find(screen_); it != following_.end())
            for (const auto& next : it->second) screen.prepare_background(next);
        if (auto it = following_looks_.find(screen_); it != following_looks_.end()) {
            screen.begin_ahead();
            it->second(pen_);
            screen.end_ahead();
        }
    }
}

void world::end_of_frame() {
    next_phase();
    std::erase_if(elements_, [](const auto& e) { return e->removed_; });
    if (end_requested_) {
        ended_ = true;
        return;
    }
    // The request is cleared before it is carried out, so that a goto_screen from a screen-left
    // step or a factory stands as a new request for the next frame. A request to end the game
    // comes before any change of screen.
    const auto what = std::exchange(change_, change::none);
    switch (what) {
        case change::none:
            return;
        case change::switch_screen:
            leave_screen(true);
            enter(next_screen_);
            return;
        case change::restart_screen:
            leave_screen(true);
            enter(screen_);
            return;
        case change::restart_game:
            leave_screen(false);
            // Stopped after the screen-left steps but before the first screen's factory, so that
            // what the factory starts is left playing.
            services_.sound.stop_all();
            enter(first_screen_);
            return;
    }
}

void world::leave_screen(bool keep_persistent) {
    // Only what runs goes on: a fade frozen under a dialog ends with its screen, so that it
    // can never switch screens a second time.
    std::vector<std::unique_ptr<element>> kept, gone;
    for (auto& e : elements_) {
        if (keep_persistent && e->persistent && !e->frozen_)
            kept.push_back(std::move(e));
        else
            gone.push_back(std::move(e));
    }
    // The survivors are put back before the screen-left steps run, so a find in such a step sees
    // only them, and an element created there goes on to the next screen. Those leaving are
    // destroyed together after the last step, so they may still refer to one another until then.
    elements_ = std::move(kept);
    for (auto& e : gone)
        if (!e->removed_) e->on_screen_left();
    gone.clear();
    // A screen-left step may have removed a survivor.
    std::erase_if(elements_, [](const auto& e) { return e->removed_; });
}

// The frame count starts at 0 because frame() raises it before anything runs, making the first
// frame 1. A name that was not added still becomes the current screen, with no background and no
// new elements; survivors go on running there.
void world::enter(const std::string& name) {
    screen_ = name;
    screen_frame_ = 0;
    auto it = screens_.find(name);
    if (it == screens_.end()) {
        background_.clear();
        return;
    }
    background_ = it->second.background;
    if (it->second.factory) it->second.factory(*this);
}

}  // namespace pikuro
