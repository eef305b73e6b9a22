#include "shell/game_world.hpp"

#include "shell/screen_set.hpp"
#include "shell/settings.hpp"

namespace pikuro {

game_world::game_world(platform& services, const manifest& assets, std::uint64_t seed)
    : world(services, assets, seed), ask_adults(settings::ask_adults) {
    register_screens(*this);
}

bool game_world::spanish() const {
    return services().dev.language() == "es";
}

}  // namespace pikuro
