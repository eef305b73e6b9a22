/*
 * Paints what a dialog's window and buttons show, over one shared plate.
 */
#include "shell/dialog.hpp"

namespace pikuro {

void draw_dialog_plate(painter& p, const dialog_plate& plate) {
    p.round_rect(28, plate.top, 570, plate.bottom, 50, 50, black, plate.alpha);
    const colour grey = colour::hex(0x808080);
    p.line(30, plate.band, 570, plate.band, 1, grey, 1);
    p.line(300, plate.band, 300, plate.bottom, 1, grey, 1);
}

void dialog_button::on_draw(painter& p) { draw_shadowed(p, x, y, tr(es_, en_), scale_, colours_); }

// The language comes as an argument, so this avoids tr(), which goes through the element's world.
void dialog_button::draw_ahead(painter& p, double x, double y, bool spanish) const {
    p.sprite(picture, 0, x, y);
    draw_shadowed(p, x, y, spanish ? es_ : en_, scale_, colours_);
}

// At y 540 the plate spans 360 to 720.
void dialog_window::on_draw(painter& p) {
    draw_dialog_plate(p, plate());
    draw_shadowed(p, x, y - 40, tr(es_, en_), 1.2, colours_);
}

}  // namespace pikuro
