#pragma once
#include <string>

#include "runtime/element.hpp"

namespace pikuro {

class game_world;
struct game_state;
struct platform;

// The base of the game's elements: reaches the game's world, its state and the services.
// Declared apart from the world, so that an element's header needs neither.
class game_element : public element {
public:
    game_world& g() const;
    game_state& st() const;
    platform& sv() const;
    // The language rule, read at the call.
    const std::string& tr(const std::string& es, const std::string& en) const;
};

}  // namespace pikuro
