#pragma once
#include "shell/game_world.hpp"

namespace pikuro {

// The reset window: asks whether to restart the chosen level, over the frozen screen.
// Its removal (No, or the back key) unfreezes the screen and removes Yes and No.
class ventana_reseteo : public game_element {
public:
    // Set by Yes. From then on the level is being reset and the grid is on its way: Yes, No
    // and the back key do nothing more, so no file is deleted twice and nothing frozen
    // (a fade among it) wakes up under the fade to the grid.
    bool confirmado = false;

    void on_draw(painter& p) override;
    void on_back() override;
    void on_remove() override;
};

// Yes: deletes the level's progress and fades to its grid.
class btn_si_reset : public game_element {
public:
    void on_create() override { sprite = "spr_btn_dialogo"; }
    void on_draw(painter& p) override;
    void on_press(double, double) override;
};

// No: closes the window; the screen goes on where it was frozen.
class btn_no_reset : public game_element {
public:
    void on_create() override { sprite = "spr_btn_dialogo"; }
    void on_draw(painter& p) override;
    void on_press(double, double) override;
};

// Creates the window, then Yes, then No, around the screen's centre. The caller has frozen
// the screen.
void open_reset_window(game_world& g);

}  // namespace pikuro
