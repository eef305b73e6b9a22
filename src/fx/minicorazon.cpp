/*
 * Creates small hearts near the top edge and lets each fall and spin until it is below y 1100,
 * where it removes itself.
 */
#include "fx/minicorazon.hpp"

#include <array>

#include "shell/game_world.hpp"
#include "shell/layers.hpp"

namespace pikuro {
namespace {
constexpr std::array<double, 4> scales{0.25, 0.15, 0.35, 0.45};
constexpr std::array<colour, 6> colours{colour::hex(0x0000FF), colour::hex(0xFF00FF),
                                        colour::hex(0x00FFFF), colour::hex(0xFFFF00),
                                        colour::hex(0xFF0000), colour::hex(0x008000)};
}  // namespace

void minicorazon::on_create() {
    sprite = "spr_corazon";
    auto& r = w().random();
    // The draw counts from 1, so 4 picks scales[3], 0.45. Its upper bound must match the array's
    // size, as must the colour draw's below.
    xscale = yscale = scales[static_cast<std::size_t>(r.roundU(1, 4) - 1)];
    blend = colours[static_cast<std::size_t>(r.roundU(1, 6) - 1)];
}

void minicorazon::on_step() {
    if (y > 1100) {
        remove();
        return;
    }
    rotation += 10;
}

minicorazon& spawn_heart(world& w) {
    auto& r = w.random();
    const double hx = 10 + r.I(10, 590);
    const double hy = r.I(1, 40);
    auto& h = w.create<minicorazon>(hx, hy, layer::effects);
    h.direction = r.I(-110, -70);
    h.speed = 10;
    return h;
}

}  // namespace pikuro
