#pragma once
#include "shell/dialog.hpp"

namespace pikuro {

// The reset window: asks whether to restart the chosen level, over the frozen screen.
// Its removal (No, or the back key) unfreezes the screen and removes Yes and No.
class ventana_reseteo : public dialog_window {
public:
    ventana_reseteo();

    // Set by Yes. From then on the level is being reset and the grid is on its way: Yes, No
    // and the back key do nothing more, so no file is deleted twice and nothing frozen
    // (a fade among it) wakes up under the fade to the grid.
    bool confirmed = false;

    void on_back() override;
    void on_remove() override;
};

// Yes: deletes the level's progress and fades to its grid.
class btn_si_reset : public dialog_button {
public:
    btn_si_reset() : dialog_button("Sí", "Yes", green_set) {}
    void on_press(double, double) override;
};

// No: closes the window; the screen goes on where it was frozen.
class btn_no_reset : public dialog_button {
public:
    btn_no_reset() : dialog_button("No", "No", green_set) {}
    void on_press(double, double) override;
};

// Creates the window, then Yes, then No, around the screen's centre. The caller has frozen
// the screen.
void open_reset_window(game_world& g);

}  // namespace pikuro
