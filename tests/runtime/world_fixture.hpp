/*
 * Gives tests a world on headless services and an element whose hooks write to a shared log. A
 * test sets on_a or on_b, starts w and steps it with run; the probes made by those factories
 * append to events in the order their hooks run. The test then compares the log, or looks at the
 * world and its services.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/files/file_storage.hpp"
#include "platform/headless/fake_audio.hpp"
#include "platform/headless/recording_canvas.hpp"
#include "platform/headless/scripted_ads.hpp"
#include "platform/headless/scripted_device.hpp"
#include "runtime/world.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {

// A bare world with two screens, "a" and "b", whose factories the test sets, and one
// 100 x 100 sprite "box" for hit areas.
struct world_fixture : headless_services<file_storage> {
    // Stands before w because members are built in the order they are declared, and w is given
    // this manifest.
    manifest assets = manifest::parse(
        "sprite box box.png 100 100 1 100 100 0 "
        "0000000000000000000000000000000000000000000000000000000000000000\nend 1\n");
    world w{services, assets, 7};
    // The defaults do nothing, so a test may enter a screen it has not set; calling an empty
    // std::function would throw.
    std::function<void(world&)> on_a = [](world&) {}, on_b = [](world&) {};
    std::vector<std::string> events;  // what the probes saw, "name:what@frame"

    world_fixture() {
        // Calls on_a through this at each entry, so a test can set it after construction. The
        // fixture must therefore stay where it was built.
        w.add_screen({"a", "bg_a", [this](world& x) { on_a(x); }});
        w.add_screen({"b", "bg_b", [this](world& x) { on_b(x); }});
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) w.frame();
    }
};

// An element that writes down every hook it runs.
struct probe : element {
    probe(world_fixture& f, std::string name) : fx(f), name(std::move(name)) {}
    world_fixture& fx;
    std::string name;
    std::function<void(probe&, int)> timer_action;
    std::function<void(probe&)> press_action;
    void note(const std::string& what) {
        fx.events.push_back(name + ":" + what + "@" + std::to_string(w().frame_number()));
    }
    void on_create() override { note("create"); }
    void on_step() override { note("step"); }
    // The note comes before the action, so entries the action causes follow it in the log.
    void on_timer(int n) override {
        note("timer" + std::to_string(n));
        if (timer_action) timer_action(*this, n);
    }
    void on_draw(painter&) override { note("draw"); }
    void on_press(double, double) override {
        note("press");
        if (press_action) press_action(*this);
    }
    void on_release(double, double) override { note("release"); }
    void on_press_anywhere(double, double) override { note("press_anywhere"); }
    void on_release_anywhere(double, double) override { note("release_anywhere"); }
    void on_back() override { note("back"); }
    void on_remove() override { note("remove"); }
    void on_screen_left() override { note("left"); }
    void on_service_event(const service_event& e) override {
        note("event " + (e.kind() ? *e.kind() : std::string("?")));
    }
};

}  // namespace pikuro::testing
