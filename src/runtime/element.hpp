#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "interfaces/input.hpp"
#include "interfaces/service_event.hpp"
#include "runtime/colour.hpp"

namespace pikuro {

class world;
class painter;

// The base of everything that stands on a screen. Every hook does nothing by default.
class element {
public:
    static constexpr int timer_count = 12;

    element() = default;
    element(const element&) = delete;
    element& operator=(const element&) = delete;
    virtual ~element() = default;

    // Once, right after the element has been created and placed.
    virtual void on_create() {}
    // Every frame, after input.
    virtual void on_step() {}
    // When timer n (0..11) has run out.
    virtual void on_timer(int n) { (void)n; }
    // Every frame, after the element's own sprite has been drawn beneath.
    virtual void on_draw(painter& p) { (void)p; }
    // Press and release inside the element's sprite (its hit area).
    virtual void on_press(double px, double py) { (void)px, (void)py; }
    virtual void on_release(double px, double py) { (void)px, (void)py; }
    // Press and release anywhere on the screen.
    virtual void on_press_anywhere(double px, double py) { (void)px, (void)py; }
    virtual void on_release_anywhere(double px, double py) { (void)px, (void)py; }
    // The device's back key.
    virtual void on_back() {}
    // A key of keyboard play (digits, Space, Enter); true when the element took it.
    virtual bool on_key(game_key k) {
        (void)k;
        return false;
    }
    // Where the keyboard's focus stops: the group of the focus road this element belongs to
    // (0 the screen's own, 1 after them: the corner buttons), or -1 for none. Enter or Space
    // on a focused element is a tap on its centre.
    static constexpr int no_focus = -1, focus_own = 0, focus_corner = 1;
    virtual int focus_group() const { return no_focus; }
    // When the element is removed by remove() (not when its screen is left).
    virtual void on_remove() {}
    // When the screen it stands on is left or restarted.
    virtual void on_screen_left() {}
    // An answer of a phone service, between frames.
    virtual void on_service_event(const service_event& e) { (void)e; }

    // Sets timer n to run out after `frames` frames (fractions round up); -1 cancels it.
    void set_timer(int n, double frames);
    double timer(int n) const { return timers_[static_cast<std::size_t>(n)]; }

    void remove();
    bool removed() const { return removed_; }
    bool frozen() const { return frozen_; }
    // The element's place in the world's creation order: unique for the whole run, unlike its
    // address, which a later element may be given once this one is freed.
    std::uint64_t creation_number() const { return order_; }
    world& w() const { return *world_; }

    double x = 0, y = 0;
    int depth = 0;
    double speed = 0, direction = 0;  // pixels per frame; degrees, counter-clockwise, 90 = up
    std::string sprite;               // asset name of its own picture; empty for none
    int frame = 0;
    double xscale = 1, yscale = 1, rotation = 0;
    colour blend = white;
    double alpha = 1;
    // Survives a change of screen (the ads manager; a running fade).
    bool persistent = false;

private:
    friend class world;
    world* world_ = nullptr;
    std::uint64_t born_ = 0;   // phase in which it was created
    std::uint64_t order_ = 0;  // creation order
    bool frozen_ = false;
    bool removed_ = false;
    std::array<double, timer_count> timers_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::uint64_t, timer_count> timer_set_{};  // frame in which each was last set
};

}  // namespace pikuro
