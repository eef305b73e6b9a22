#pragma once
#include <cstdint>
#include <string>

#include "runtime/world.hpp"
#include "shell/game_element.hpp"
#include "shell/game_state.hpp"

namespace pikuro {

// The world of this game: the runtime plus the shared game state and the six screens.
class game_world : public world {
public:
    game_world(platform& services, const manifest& assets, std::uint64_t seed);
    game_state state;

    // The grown-up's check (settings::ask_adults; tests turn it off to reach the actions at
    // once) and its record for the run: wrong numbers in a row, and the frame until which
    // its keypad rests after the last one.
    bool ask_adults;
    int adult_misses = 0;
    std::uint64_t adult_rest_until = 0;

    // The language rule: Spanish for the device language "es", English for any other.
    bool spanish() const;
    const std::string& tr(const std::string& es, const std::string& en) const {
        return spanish() ? es : en;
    }
};

}  // namespace pikuro
