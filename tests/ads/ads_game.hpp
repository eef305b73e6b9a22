#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/gestion_publi.hpp"
#include "interfaces/ads.hpp"
#include "shell/fade.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {

// The headless game with a way to drive the ads manager: answers posted by name, screen
// changes through the fade, and the log and calls read from a mark.
struct ads_game : test_game {
    // A screen of the tests' own with nothing on it: screen changes can be counted without
    // depending on what the play screens do on entry.
    static inline const std::string empty_screen = "vacia";

    ads_game() {
        world.add_screen({empty_screen, "spr_fondo_juego", [](pikuro::world&) {}});
    }

    gestion_publi& manager() {
        auto* m = world.find<gestion_publi>();
        if (!m) throw std::logic_error("no ads manager");
        return *m;
    }
    // Posts an answer and runs the frame that delivers it.
    void answer(const std::string& kind) { answer(ad_event(kind)); }
    void answer(service_event e) {
        world.post(std::move(e));
        run(1);
    }
    // Runs to the first arrival at the menu, with the fade gone and its notice given.
    void settle_on_menu() { ASSERT_TRUE(run_until(screens::menu, 11)); }
    // One screen change through the fade, run until the fade is gone.
    void change_to(const std::string& screen) {
        ASSERT_TRUE(fade_to(world, screen));
        run(20);
        ASSERT_EQ(world.screen(), screen);
    }
    std::size_t log_mark() const { return log.lines.size(); }
    std::vector<std::string> log_since(std::size_t mark) const {
        return {log.lines.begin() + static_cast<std::ptrdiff_t>(mark), log.lines.end()};
    }
    std::vector<std::string> calls_since(std::size_t mark) const {
        return {ads.calls.begin() + static_cast<std::ptrdiff_t>(mark), ads.calls.end()};
    }
    bool logged(const std::string& line) const {
        return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
    }
};

}  // namespace pikuro::testing
