/*
 * Asks before a level's progress is wiped. The two buttons find the window through the world when
 * pressed. No and the back key remove it, which wakes the screen; Yes sets confirmed, erases the
 * progress and starts the fade with the window still standing.
 */
#include "screens/menu/reseteo.hpp"

#include "progress/progreso.hpp"
#include "shell/fade.hpp"
#include "shell/game_world.hpp"

namespace pikuro {

ventana_reseteo::ventana_reseteo()
    : dialog_window(0.4, "¿Quieres reiniciar\neste nivel?", "Do you want to\nrestart this level?",
                    green_set) {}

void ventana_reseteo::on_back() {
    if (!confirmed) remove();
}

void ventana_reseteo::on_remove() {
    w().unfreeze_all();
    w().remove_all<btn_si_reset>();
    w().remove_all<btn_no_reset>();
}

void btn_si_reset::on_press(double, double) {
    auto* ventana = w().find<ventana_reseteo>();
    if (!ventana || ventana->confirmed) return;
    ventana->confirmed = true;
    borrar_progreso(st(), sv().files);
    // A fade frozen under the screen is not found, and ends with the screen at the switch.
    fade_to(w(), screens::niveles);
}

void btn_no_reset::on_press(double, double) {
    auto* ventana = w().find<ventana_reseteo>();
    if (ventana && !ventana->confirmed) ventana->remove();
}

void open_reset_window(game_world& g) {
    const auto& s = g.state;
    // The window comes first because the buttons are placed from its plate.
    auto& window = g.create<ventana_reseteo>(s.posicionx, s.posiciony - 30, layer::dialog);
    add_button_pair<btn_si_reset, btn_no_reset>(g, window.plate());
}

}  // namespace pikuro
