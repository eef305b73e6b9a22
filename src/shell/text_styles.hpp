#pragma once
#include <string>

#include "runtime/painter.hpp"

namespace pikuro {

// A colour set: face gradient (top, bottom) and outline colour.
struct colour_set {
    colour top, bottom, outline;
};

inline constexpr colour_set blue_set{colour::hex(0x00FFFF), colour::hex(0x0000FF),
                                     colour::hex(0x02128C)};
inline constexpr colour_set pink_set{colour::hex(0xFFA0FF), colour::hex(0x800080),
                                     colour::hex(0x690269)};
inline constexpr colour_set green_set{colour::hex(0x00EB48), colour::hex(0x208028),
                                      colour::hex(0x208028)};

inline const std::string fnt_titulos = "fnt_titulos";
inline const std::string fnt_letras = "fnt_letras";

// Draws `copies` copies of the text in `outline` on a circle of `radius` around (x, y),
// starting at 45 degrees, then the text once at (x, y) in the colour current before the
// call, which is current again afterwards. '#' breaks lines.
void draw_text_outline(painter& p, double x, double y, const std::string& text, double radius,
                       colour outline, int copies, double xscale, double yscale, double angle);

// Titles and menu buttons: two outline passes and a gradient face, in fnt_titulos, centred.
// `d` is the offset of the second pass (4, or 3 for the level and Exit buttons).
void draw_outlined(painter& p, double x, double y, const std::string& text, double xscale,
                   double yscale, const colour_set& set, double d = 4);

// Dialog texts: a black and a white shadow and a gradient face, in fnt_letras, centred.
// `f` is the face offset (0, or 1 for the Reset entry).
void draw_shadowed(painter& p, double x, double y, const std::string& text, double scale,
                   const colour_set& set, double f = 0);

// The play screens' texts: white fnt_letras, centred on x, centred or top-aligned on y.
void draw_plain(painter& p, double x, double y, const std::string& text, double scale,
                valign v = valign::middle);

}  // namespace pikuro
