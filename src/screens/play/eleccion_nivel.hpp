#pragma once
#include <string>

#include "shell/game_element.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {

// A level button of the main menu: loads the level's progress and opens question 1 of a
// level not yet begun, or the level's grid.
class level_button : public game_element {
public:
    level_button(int nivel, std::string sprite_name, std::string es, std::string en,
                 colour_set colours)
        : nivel_(nivel),
          sprite_(std::move(sprite_name)),
          es_(std::move(es)),
          en_(std::move(en)),
          colours_(colours) {}

    void on_create() override { sprite = sprite_; }
    int focus_group() const override { return focus_own; }
    void on_press(double, double) override;
    void on_draw(painter& p) override;
    // The button as it looks at (x, y), drawn ahead by the screen before the menu.
    void draw_ahead(painter& p, double x, double y, bool spanish) const;

private:
    void draw_label(painter& p, double x, double y, const std::string& label) const;

    int nivel_;
    std::string sprite_, es_, en_;
    colour_set colours_;
};

class nivel_facil : public level_button {
public:
    nivel_facil();
};
class nivel_medio : public level_button {
public:
    nivel_medio();
};
class nivel_dificil : public level_button {
public:
    nivel_dificil();
};

// Where the buttons stand: centred, in the band of the screen a thumb reaches easily.
inline constexpr double level_button_x = 300;
inline constexpr double level_button_y[3] = {420, 580, 740};

// Creates the three buttons on the menu.
void make_level_buttons(world& w);

}  // namespace pikuro
