/*
 * Turns drawing calls into canvas commands, filling in what a call leaves out from the painter's
 * own state. The short sprite call passes to the tinted one, which spreads its single colour over
 * the corners with flat and passes on to the one that builds the command. Text reads the font and
 * alignment as they stand at the call, so the setters must come before it.
 */
#include "runtime/painter.hpp"

namespace pikuro {

void painter::sprite(const std::string& name, int frame, double x, double y) {
    sprite(name, frame, x, y, 1, 1, 0, white, 1);
}

void painter::sprite(const std::string& name, int frame, double x, double y, double xscale,
                     double yscale, double rotation, colour blend, double alpha) {
    sprite(name, frame, x, y, xscale, yscale, rotation, flat(blend), alpha);
}

void painter::sprite(const std::string& name, int frame, double x, double y, double xscale,
                     double yscale, double rotation, const corners& colours, double alpha) {
    canvas_.draw(sprite_cmd{name, frame, x, y, xscale, yscale, rotation, colours, alpha});
}

// The command wants a centre, so half the scaled size is added to the corner: a sprite 100 wide at
// xscale 2, with left 10, has w = 200 and its centre at x = 110. A name the manifest lacks
// measures 0, and the corner itself is then passed on.
void painter::sprite_top_left(const std::string& name, int frame, double left, double top,
                              double xscale, double yscale, const corners& colours, double alpha) {
    const double w = sprite_width(name) * xscale, h = sprite_height(name) * yscale;
    sprite(name, frame, left + w / 2, top + h / 2, xscale, yscale, 0, colours, alpha);
}

void painter::text(double x, double y, const std::string& s, double xscale, double yscale,
                   double angle) {
    text(x, y, s, xscale, yscale, angle, flat(colour_), 1);
}

void painter::text(double x, double y, const std::string& s, double xscale, double yscale,
                   double angle, const corners& colours, double alpha) {
    canvas_.draw(text_cmd{font_, s, x, y, h_, v_, xscale, yscale, angle, colours, alpha});
}

void painter::rect(double x1, double y1, double x2, double y2, colour c, double alpha) {
    canvas_.draw(rect_cmd{x1, y1, x2, y2, c, alpha});
}

void painter::round_rect(double x1, double y1, double x2, double y2, double rx, double ry, colour c,
                         double alpha) {
    canvas_.draw(round_rect_cmd{x1, y1, x2, y2, rx, ry, c, alpha});
}

void painter::line(double x1, double y1, double x2, double y2, double width, colour c,
                   double alpha) {
    canvas_.draw(line_cmd{x1, y1, x2, y2, width, c, alpha});
}

double painter::sprite_width(const std::string& name) const {
    const auto* s = assets_.sprite(name);
    return s ? s->width : 0;
}

double painter::sprite_height(const std::string& name) const {
    const auto* s = assets_.sprite(name);
    return s ? s->height : 0;
}

}  // namespace pikuro
