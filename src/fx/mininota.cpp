/*
 * Gives each note a random picture, colour and tilt, then makes it sway, zigzag and fade as it
 * rises, removing it above the top edge. The path's angle is in direction, while direccion only
 * says which way the tilt is moving: 1 for increasing, otherwise decreasing.
 */
#include "fx/mininota.hpp"

#include <array>

#include "shell/game_world.hpp"
#include "shell/layers.hpp"

namespace pikuro {
namespace {
constexpr std::array<colour, 6> colours{colour::hex(0x1BA49C), colour::hex(0xF56B51),
                                        colour::hex(0x17D096), colour::hex(0xF9C70E),
                                        colour::hex(0x95BD16), colour::hex(0xE16BAE)};
}  // namespace

void mininota::on_create() {
    auto& r = w().random();
    depth = layer::play;  // wherever a spawner put it
    alpha = 1;
    switch (r.roundU(1, 5)) {
        case 1:
            sprite = "spr_nota1";
            break;
        case 2:
            sprite = r.roundU(1, 2) == 1 ? "spr_nota2" : "spr_nota3";
            break;
        case 3:
            sprite = "spr_nota3";
            break;
        case 4:
            sprite = "spr_nota4";
            break;
        default:
            sprite = "spr_nota5";
            break;
    }
    switch (r.roundU(1, 3)) {
        case 1:
            direccion = r.roundU(1, 2);
            break;
        case 2:
            rotation += 20, direccion = 1;
            break;
        default:
            rotation -= 20, direccion = 2;
            break;
    }
    xscale = yscale = 0.8;
    blend = colours[static_cast<std::size_t>(r.roundU(1, 6) - 1)];
    // The first turn comes after a random delay and later ones every 40, so notes created together
    // can zigzag out of step.
    set_timer(0, r.U(30, 60));
}

void mininota::on_timer(int n) {
    if (n != 0) return;
    // For example, 80 becomes 100 and then 80 again, so the upward part of the motion is kept.
    direction = 180 - direction;  // the zigzag: mirrored about the vertical
    set_timer(0, 40);
}

void mininota::on_step() {
    if (y < -10) {
        remove();
        return;
    }
    // From full opacity, the note is fully transparent after about 100 steps above this height.
    if (y < 500) alpha -= 0.01;
    if (direccion == 1) {
        if (rotation < 20) {
            rotation += 0.3;
        } else {
            // At the limit the tilt already moves back in this same step, so it swings between
            // about -20 and 20.
            rotation -= 0.3;
            direccion = 2;
        }
    } else {
        if (rotation > -20) {
            rotation -= 0.3;
        } else {
            rotation += 0.3;
            direccion = 1;
        }
    }
}

}  // namespace pikuro
