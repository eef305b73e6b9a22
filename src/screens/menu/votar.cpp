#include "screens/menu/votar.hpp"

#include "ads/gestion_publi.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {

void rate_check(game_world& g) {
    auto& files = g.services().files;
    if (files.exists(rating_marker)) return;
    auto& s = g.state;
    const auto* ads = g.find<gestion_publi>();
    const bool interstitial_due = !ads || ads->contador_publi >= ads->num_fades_publi;
    if (s.mostrar_ventana_votar >= 5 && !interstitial_due) {
        s.mostrar_ventana_votar = 0;
        g.freeze_all_except<gestion_publi>();
        g.set_background("spr_fondo_pizarra");
        g.create<ventana_votame>(s.posicionx, 450);
        // Drawn over the window.
        g.create<boton_sivota5>(s.posicionx - 145, 580, -1);
        g.create<boton_novota5>(s.posicionx + 145, 580, -1);
    } else {
        ++s.mostrar_ventana_votar;
    }
}

void ventana_votame::on_draw(painter& p) {
    p.round_rect(28, 270, 570, 630, 50, 50, black, 0.2);
    const color grey = color::hex(0x808080);
    p.line(30, 530, 570, 530, 1, grey, 1);
    p.line(300, 530, 300, 630, 1, grey, 1);
    // A plain question, neither leading nor predicting an opinion: the store's review card
    // that Yes opens asks for the rating itself.
    draw_shadowed(p, x, y - 40, tr("¿Quieres valorar\nPikuro?", "Would you like\nto rate Pikuro?"), 1.2,
                  blue_set);
}

void ventana_votame::on_remove() {
    w().unfreeze_all();
    w().set_background("spr_fondo_menu");
    for (auto* b : w().all<boton_sivota5>()) b->remove();
    for (auto* b : w().all<boton_novota5>()) b->remove();
}

void boton_sivota5::on_press(double, double) {
    sv().reviews.show_review();
    auto& files = sv().files;
    if (!files.exists(rating_marker)) files.write(rating_marker, "");
    if (auto* win = w().find<ventana_votame>()) win->remove();
}

void boton_sivota5::on_draw(painter& p) { draw_shadowed(p, x, y, tr("Sí", "Yes"), 1.2, blue_set); }

void boton_novota5::on_press(double, double) {
    if (auto* win = w().find<ventana_votame>()) win->remove();
}

void boton_novota5::on_draw(painter& p) { draw_shadowed(p, x, y, "No", 1.2, blue_set); }

}  // namespace pikuro
