#pragma once
#include <string>

#include "shell/game_element.hpp"
#include "shell/layers.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {

// The look that the game's dialogs share: a black rounded plate across the screen whose
// bottom band is split by grey lines into two cells, a button in each.
struct dialog_plate {
    double top, band, bottom;  // the band runs from `band` down to `bottom`
    double alpha;              // of the black plate
};

// The plate of a window standing at height y: 360 high, its band the lowest 100.
constexpr dialog_plate plate_around(double y, double alpha) {
    return {y - 180, y + 80, y + 180, alpha};
}

void draw_dialog_plate(painter& p, const dialog_plate& plate);

// The centres of the two cells of a plate's band.
inline constexpr double dialog_left_x = 155, dialog_right_x = 445;
constexpr double dialog_buttons_y(const dialog_plate& plate) {
    return (plate.band + plate.bottom) / 2;
}

// A button of a dialog's pair: its picture is its hit area, under a shadowed label.
class dialog_button : public game_element {
public:
    void on_create() override { sprite = picture; }
    void on_draw(painter& p) override;
    int focus_group() const override { return focus_own; }
    // The button as it looks at (x, y), drawn ahead by a screen that can open its dialog.
    void draw_ahead(painter& p, double x, double y, bool spanish) const;

protected:
    dialog_button(std::string es, std::string en, colour_set colours, double scale = 1.2)
        : es_(std::move(es)), en_(std::move(en)), colours_(colours), scale_(scale) {}

private:
    static constexpr const char* picture = "spr_btn_dialogo";
    std::string es_, en_;
    colour_set colours_;
    double scale_;
};

// Creates a dialog's buttons, Left then Right, in the cells of the plate's band. (The world
// is a parameter of the template, so that this header needs only its declaration: a dialog's
// header stays small.)
template <class Left, class Right, class World>
void add_button_pair(World& w, const dialog_plate& plate) {
    w.template create<Left>(dialog_left_x, dialog_buttons_y(plate), layer::dialog_controls);
    w.template create<Right>(dialog_right_x, dialog_buttons_y(plate), layer::dialog_controls);
}

// A dialog's window: its plate, and its message 40 pixels above its position.
class dialog_window : public game_element {
public:
    void on_draw(painter& p) override;
    dialog_plate plate() const { return plate_around(y, alpha_); }

protected:
    dialog_window(double plate_alpha, std::string es, std::string en, colour_set colours)
        : alpha_(plate_alpha), es_(std::move(es)), en_(std::move(en)), colours_(colours) {}

private:
    double alpha_;
    std::string es_, en_;
    colour_set colours_;
};

}  // namespace pikuro
