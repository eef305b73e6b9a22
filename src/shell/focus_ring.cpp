/*
 * Paints two nested rounded plates, the dark one first, so that only its rim shows.
 */
#include "shell/focus_ring.hpp"

#include <algorithm>

namespace pikuro {
namespace {

constexpr double spread = 10, rim = 4, roundest = 48;
constexpr colour ring_yellow = colour::hex(0xFFE066);

}  // namespace

void draw_focus_ring(painter& p, double x1, double y1, double x2, double y2) {
    // A 200 by 80 area gives 40 + 10 = 50, a full pill.
    const double r = std::min({(x2 - x1) / 2, (y2 - y1) / 2, roundest}) + spread;
    const double o = spread + rim;
    p.round_rect(x1 - o, y1 - o, x2 + o, y2 + o, r + rim, r + rim, black, 0.7);
    p.round_rect(x1 - spread, y1 - spread, x2 + spread, y2 + spread, r, r, ring_yellow, 1);
}

}  // namespace pikuro
