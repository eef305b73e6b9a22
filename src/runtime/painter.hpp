#pragma once
#include <string>

#include "interfaces/canvas.hpp"
#include "runtime/manifest.hpp"

namespace pikuro {

// Drawing with the run's shared drawing state (current colour, font and text alignment),
// on top of a canvas. Draw steps get one of these.
class painter {
public:
    painter(canvas& c, const manifest& m) : canvas_(c), assets_(m) {}

    void set_colour(colour c) { colour_ = c; }
    colour current_colour() const { return colour_; }
    void set_font(const std::string& font) { font_ = font; }
    const std::string& font() const { return font_; }
    void set_align(halign h, valign v) { h_ = h, v_ = v; }
    halign h_align() const { return h_; }
    valign v_align() const { return v_; }

    // A sprite at scale 1, unrotated, untinted, opaque.
    void sprite(const std::string& name, int frame, double x, double y);
    void sprite(const std::string& name, int frame, double x, double y, double xscale,
                double yscale, double rotation, colour blend, double alpha);
    void sprite(const std::string& name, int frame, double x, double y, double xscale,
                double yscale, double rotation, const corners& colours, double alpha);
    // A sprite placed by its top-left corner instead of its centre.
    void sprite_top_left(const std::string& name, int frame, double left, double top, double xscale,
                         double yscale, const corners& colours, double alpha);

    // Text in the current font, colour and alignment.
    void text(double x, double y, const std::string& s, double xscale = 1, double yscale = 1,
              double angle = 0);
    // Text with a colour per corner.
    void text(double x, double y, const std::string& s, double xscale, double yscale, double angle,
              const corners& colours, double alpha);

    void rect(double x1, double y1, double x2, double y2, colour c, double alpha);
    void round_rect(double x1, double y1, double x2, double y2, double rx, double ry, colour c,
                    double alpha);
    void line(double x1, double y1, double x2, double y2, double width, colour c, double alpha);

    // The size of one frame of a sprite in virtual pixels; 0 x 0 when it is not in the manifest.
    double sprite_width(const std::string& name) const;
    double sprite_height(const std::string& name) const;

    canvas& target() { return canvas_; }

private:
    canvas& canvas_;
    const manifest& assets_;
    colour colour_ = white;
    std::string font_;
    halign h_ = halign::left;
    valign v_ = valign::top;
};

}  // namespace pikuro
