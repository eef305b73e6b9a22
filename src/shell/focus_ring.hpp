#pragma once
#include "runtime/painter.hpp"

namespace pikuro {

// The keyboard's focus in the game's look: a light-yellow glow with a dark rim, spreading
// from beneath the focused element a little beyond its hit area, its corners as round as the
// element allows (a pill round a button, a rounded square round a tile). Beneath an
// invisible hit area (the options' entries) it is a plate under the text.
void draw_focus_ring(painter& p, double x1, double y1, double x2, double y2);

}  // namespace pikuro
