/*
 * Sets up the game's world and gives elements typed access to it.
 */
#include "shell/game_world.hpp"

#include "shell/focus_ring.hpp"
#include "shell/screen_set.hpp"
#include "shell/settings.hpp"

namespace pikuro {

game_world::game_world(platform& services, const manifest& assets, std::uint64_t seed)
    : world(services, assets, seed), ask_adults(settings::ask_adults) {
    register_screens(*this);
    focus_look = draw_focus_ring;
}

// The cast is unchecked: an element must live in a game_world, or the behaviour is undefined.
game_world& game_element::g() const { return static_cast<game_world&>(w()); }
game_state& game_element::st() const { return g().state; }
platform& game_element::sv() const { return g().services(); }
const std::string& game_element::tr(const std::string& es, const std::string& en) const {
    return g().tr(es, en);
}

// Asked of the device at each call; nothing is cached here.
bool game_world::spanish() const { return services().dev.language() == "es"; }

}  // namespace pikuro
