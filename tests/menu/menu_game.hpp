#pragma once
#include <algorithm>
#include <string>

#include "ads/gestion_publi.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {

// A headless game brought to the main menu, with helpers for entering it again.
struct menu_game : test_game {
    explicit menu_game(std::uint64_t seed = 1, std::filesystem::path save_folder = {})
        : test_game(seed, std::move(save_folder)) {
        run_until(screens::menu, 2);
    }
    gestion_publi& ads_manager() { return *world.find<gestion_publi>(); }
    // Another entry to the menu, by a restart of the screen (as the exit screen does).
    void reenter() {
        world.restart_screen();
        run(2);
    }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(ads.calls.begin(), ads.calls.end(), call));
    }
};

}  // namespace pikuro::testing
