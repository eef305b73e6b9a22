#pragma once
#include <string>

#include "shell/game_element.hpp"

namespace pikuro {

// The level-complete screen's jingle.
inline const std::string snd_fin_nivel = "snd_fin_nivel";

// The level-complete screen's controller: congratulation, counts, jingle.
class main_pantalla_final : public game_element {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(painter& p) override;
    void on_back() override;

private:
    // The falling hearts for as long as the screen is shown (added with the decorations).
    void start_heart_rain();
};

// Back to the main menu; the jingle plays on through the fade.
class bnt_fin_nivel : public game_element {
public:
    void on_create() override { sprite = "spr_btn_base"; }
    int focus_group() const override { return focus_own; }
    void on_draw(painter& p) override;
    void on_press(double, double) override;
    // Keyboard play: Enter presses the button.
    bool on_key(game_key k) override;
};

void make_pantalla_final(world& w);

}  // namespace pikuro
