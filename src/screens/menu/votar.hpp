#pragma once
#include "shell/dialog.hpp"

namespace pikuro {

// The rate prompt's message colours: light on the dark board.
inline constexpr colour_set rate_message_set{colour::hex(0xCCFFFF), colour::hex(0x00FFFF),
                                             blue_set.outline};

// The rate prompt: a window over the frozen menu with Yes and No.
class ventana_votame : public dialog_window {
public:
    ventana_votame();
    void on_remove() override;
};

// Yes: once a grown-up has passed the check, the store's review card; never asked again.
class boton_sivota5 : public dialog_button {
public:
    boton_sivota5() : dialog_button("Sí", "Yes", blue_set) {}
    void on_press(double, double) override;
};

class boton_novota5 : public dialog_button {
public:
    boton_novota5() : dialog_button("No", "No", blue_set) {}
    void on_press(double, double) override;
};

// The marker whose existence stops the prompt for good.
inline const std::string rating_marker = "ry.dat";

// Run as the last step of every entry to the main menu: on every sixth entry, unless the
// player once agreed or an interstitial is due, freezes the menu and opens the prompt.
void rate_check(game_world& g);

}  // namespace pikuro
