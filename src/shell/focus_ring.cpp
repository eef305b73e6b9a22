#include "shell/focus_ring.hpp"

namespace pikuro {
namespace {

constexpr double gap = 6, edge = 2, band = 6;
constexpr colour ring_yellow = colour::hex(0xFFE066);

// A frame of the given width just outside the rectangle.
void frame(painter& p, double x1, double y1, double x2, double y2, double width, colour c) {
    p.rect(x1 - width, y1 - width, x2 + width, y1, c, 1);
    p.rect(x1 - width, y2, x2 + width, y2 + width, c, 1);
    p.rect(x1 - width, y1, x1, y2, c, 1);
    p.rect(x2, y1, x2 + width, y2, c, 1);
}

}  // namespace

void draw_focus_ring(painter& p, double x1, double y1, double x2, double y2) {
    x1 -= gap, y1 -= gap, x2 += gap, y2 += gap;
    frame(p, x1, y1, x2, y2, edge, black);
    frame(p, x1 - edge, y1 - edge, x2 + edge, y2 + edge, band, ring_yellow);
    frame(p, x1 - edge - band, y1 - edge - band, x2 + edge + band, y2 + edge + band, edge, black);
}

}  // namespace pikuro
