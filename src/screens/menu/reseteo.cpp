#include "screens/menu/reseteo.hpp"

#include "progress/progreso.hpp"
#include "screens/menu/opciones.hpp"
#include "shell/fade.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {

void ventana_reseteo::on_draw(painter& p) {
    p.round_rect(28, 330, 570, 690, 50, 50, black, 0.4);
    // The lower band split into a cell for Yes and a cell for No.
    const color grey = color::hex(0x808080);
    p.line(30, 590, 570, 590, 1, grey, 1);
    p.line(300, 590, 300, 690, 1, grey, 1);
    draw_shadowed(p, x, y - 40, tr("¿Quieres reiniciar\neste nivel?", "Do you want to\nrestart this level?"),
                  1.2, green_set);
}

void ventana_reseteo::on_back() {
    if (!confirmado) remove();
}

void ventana_reseteo::on_remove() {
    w().unfreeze_all();
    for (auto* b : w().all<btn_si_reset>()) b->remove();
    for (auto* b : w().all<btn_no_reset>()) b->remove();
}

void btn_si_reset::on_draw(painter& p) { draw_shadowed(p, x, y, tr("Sí", "Yes"), 1.2, green_set); }

void btn_si_reset::on_press(double, double) {
    auto* ventana = w().find<ventana_reseteo>();
    if (!ventana || ventana->confirmado) return;
    ventana->confirmado = true;
    borrar_progreso(g());
    // A fade frozen under the screen is not found, and ends with the screen at the switch.
    fade_to(w(), screens::niveles);
}

void btn_no_reset::on_draw(painter& p) { draw_shadowed(p, x, y, tr("No", "No"), 1.2, green_set); }

void btn_no_reset::on_press(double, double) {
    auto* ventana = w().find<ventana_reseteo>();
    if (ventana && !ventana->confirmado) ventana->remove();
}

void open_reset_window(game_world& g) {
    const auto& s = g.state;
    g.create<ventana_reseteo>(s.posicionx, s.posiciony - 30, overlay_depth);
    g.create<btn_si_reset>(s.posicionx - 145, s.posiciony + 100, overlay_depth - 1);
    g.create<btn_no_reset>(s.posicionx + 145, s.posiciony + 100, overlay_depth - 1);
}

}  // namespace pikuro
