#pragma once
#include <string>

#include "shell/game_element.hpp"
#include "shell/game_state.hpp"

namespace pikuro {

// The transition between screens: darkens in 10 frames, switches, clears in 10 frames.
class fade : public game_element {
public:
    int a = 0;                             // darkness in tenths, 0 clear to 10 black
    int fade = 1;                          // +1 darkening, -1 clearing
    std::string pantalla = screens::menu;  // the screen to switch to

    void on_create() override { persistent = true; }
    void on_draw(painter& p) override;
};

// Starts a fade to `screen` unless one exists; true when it started one.
bool fade_to(world& w, const std::string& screen);

// The button back to the main menu.
class btn_volver : public game_element {
public:
    void on_create() override { sprite = "spr_btn_volver"; }
    int focus_group() const override { return focus_corner; }
    void on_press(double, double) override { fade_to(w(), screens::menu); }
};

}  // namespace pikuro
