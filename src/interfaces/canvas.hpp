#pragma once
#include <string>
#include <variant>

#include "runtime/colour.hpp"

namespace pikuro {

enum class halign { left, center, right };
enum class valign { top, middle, bottom };

// One picture of the asset manifest, centred on (x, y).
struct sprite_cmd {
    std::string name;
    int frame = 0;
    double x = 0, y = 0, xscale = 1, yscale = 1, rotation = 0;
    corners colours = flat(white);
    double alpha = 1;
    bool operator==(const sprite_cmd&) const = default;
};

// A text in one of the manifest's fonts; '\n' breaks lines, each line aligned by itself.
struct text_cmd {
    std::string font, text;
    double x = 0, y = 0;
    halign h = halign::center;
    valign v = valign::middle;
    double xscale = 1, yscale = 1, angle = 0;
    corners colours = flat(white);
    double alpha = 1;
    bool operator==(const text_cmd&) const = default;
};

struct rect_cmd {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    colour c;
    double alpha = 1;
    bool operator==(const rect_cmd&) const = default;
};

struct round_rect_cmd {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, rx = 0, ry = 0;
    colour c;
    double alpha = 1;
    bool operator==(const round_rect_cmd&) const = default;
};

struct line_cmd {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 1;
    colour c;
    double alpha = 1;
    bool operator==(const line_cmd&) const = default;
};

// The screen's background picture, stretched over the whole virtual screen.
struct background_cmd {
    std::string name;
    bool operator==(const background_cmd&) const = default;
};

using draw_cmd =
    std::variant<background_cmd, sprite_cmd, text_cmd, rect_cmd, round_rect_cmd, line_cmd>;

// Where a frame is drawn, in virtual-screen coordinates (600 x 1080, y down).
class canvas {
public:
    virtual ~canvas() = default;
    // Called once before the first draw call of a frame.
    virtual void begin_frame() = 0;
    virtual void draw(const draw_cmd& cmd) = 0;
    // The draws between these two make one picture that is drawn the same way whenever it
    // is drawn (an outlined text with its outline copies): a canvas may compose it once and
    // draw the composed picture while the group stays the same. Groups do not nest.
    virtual void begin_group() {}
    virtual void end_group() {}
    // Called once after the last draw call of a frame.
    virtual void end_frame() = 0;
    // The draws between these two are not shown: they are what a frame may soon draw (the
    // overlay a press opens), drawn ahead so that a canvas may make their groups ready on
    // the frames before, and the frame that first shows them does not compose them. A
    // canvas may keep the last few runs (those of one screen and of the one before it); a
    // run drawn again stands for its earlier copy. Groups are marked inside it as in a frame.
    virtual void begin_ahead() {}
    virtual void end_ahead() {}
    // A background that can come next (a screen or an overlay that may follow this one
    // starts with it): a canvas may decode it ahead, away from the frames, so that the
    // frame that shows it first does not wait for it.
    virtual void prepare_background(const std::string& name) { static_cast<void>(name); }
};

inline constexpr double virtual_width = 600;
inline constexpr double virtual_height = 1080;

}  // namespace pikuro
