#include "shell/game_world.hpp"

#include "shell/screen_set.hpp"

namespace pikuro {

game_world::game_world(platform& services, const manifest& assets, std::uint64_t seed)
    : world(services, assets, seed) {
    register_screens(*this);
}

bool game_world::spanish() const {
    return services().dev.language() == "es";
}

}  // namespace pikuro
