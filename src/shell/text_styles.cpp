/*
 * Draws centred text in three styles by stacking offset copies, later ones covering earlier ones.
 * Each style runs inside a helper that sets the font and alignment and puts the old ones back, and
 * the two layered styles also group their draws.
 */
#include "shell/text_styles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pikuro {
namespace {

// Runs `draw` with the font and alignment given, then restores the previous ones.
template <class F>
void with_text(painter& p, const std::string& font, valign v, F&& draw) {
    const auto old_font = p.font();
    const auto old_h = p.h_align();
    const auto old_v = p.v_align();
    p.set_font(font);
    p.set_align(halign::center, v);
    draw();
    p.set_font(old_font);
    p.set_align(old_h, old_v);
}

// The draws of one styled text, marked as one picture for the canvas to compose once.
template <class F>
void as_one_picture(painter& p, F&& draw) {
    p.target().begin_group();
    draw();
    p.target().end_group();
}

}  // namespace

// Places the copies evenly on a circle, then the text itself over them in the colour that was
// current on entry. A '#' becomes a line break. With 18 copies they stand 20 degrees apart.
void draw_text_outline(painter& p, double x, double y, const std::string& text, double radius,
                       colour outline, int copies, double xscale, double yscale, double angle) {
    std::string s = text;
    std::replace(s.begin(), s.end(), '#', '\n');
    const colour before = p.current_colour();
    p.set_colour(outline);
    for (int k = 0; k < copies; ++k) {
        const double a = (45.0 + k * 360.0 / copies) * std::numbers::pi / 180.0;
        // Sine is subtracted because y grows downwards: at radius 3 the first copy lands about 2.1
        // right and 2.1 up.
        p.text(x + radius * std::cos(a), y - radius * std::sin(a), s, xscale, yscale, angle);
    }
    p.set_colour(before);
    p.text(x, y, s, xscale, yscale, angle);
}

void draw_outlined(painter& p, double x, double y, const std::string& text, double xscale,
                   double yscale, const colour_set& set, double d) {
    with_text(p, fnt_titulos, valign::middle, [&] {
        as_one_picture(p, [&] {
            // The outline helper picks this white up for its centre text.
            p.set_colour(white);
            draw_text_outline(p, x + 1, y + 1, text, 3, set.outline, 18, xscale, yscale, 0);
            draw_text_outline(p, x + d, y + d, text, 4, set.outline, 18, xscale, yscale, 0);
            // Covers the first pass's white centre exactly, at the same offset.
            p.text(x + 1, y + 1, text, xscale, yscale, 0, vertical(set.top, set.bottom), 1);
        });
    });
}

void draw_shadowed(painter& p, double x, double y, const std::string& text, double scale,
                   const colour_set& set, double f) {
    with_text(p, fnt_letras, valign::middle, [&] {
        as_one_picture(p, [&] {
            // Black lies furthest out, white between, and the gradient goes last to stay on top.
            p.text(x + 4, y + 4, text, scale, scale, 0, flat(black), 1);
            p.text(x + 2, y + 2, text, scale, scale, 0, flat(white), 1);
            p.text(x + f, y + f, text, scale, scale, 0, vertical(set.top, set.bottom), 1);
        });
    });
}

void draw_plain(painter& p, double x, double y, const std::string& text, double scale, valign v) {
    with_text(p, fnt_letras, v, [&] { p.text(x, y, text, scale, scale, 0, flat(white), 1); });
}

}  // namespace pikuro
