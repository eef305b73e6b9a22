#pragma once
#include "shell/game_world.hpp"

namespace pikuro {

// The rate prompt: a window over the frozen menu with Yes and No.
class ventana_votame : public game_element {
public:
    void on_draw(painter& p) override;
    void on_remove() override;
};

class boton_sivota5 : public game_element {
public:
    void on_create() override { sprite = "spr_btn_dialogo"; }
    void on_press(double, double) override;
    void on_draw(painter& p) override;
};

class boton_novota5 : public game_element {
public:
    void on_create() override { sprite = "spr_btn_dialogo"; }
    void on_press(double, double) override;
    void on_draw(painter& p) override;
};

// The marker whose existence stops the prompt for good.
inline const std::string rating_marker = "ry.dat";

// Run as the last step of every entry to the main menu: on every sixth entry, unless the
// player once agreed or an interstitial is due, freezes the menu and opens the prompt.
void rate_check(game_world& g);

}  // namespace pikuro
