#include "screens/menu/salir.hpp"

#include "ads/gestion_publi.hpp"
#include "fx/spawners.hpp"
#include "screens/menu/adult_check.hpp"
#include "screens/menu/menu.hpp"
#include "screens/menu/votar.hpp"
#include "shell/fade.hpp"
#include "shell/game_world.hpp"
#include "shell/settings.hpp"
#include "shell/store_page.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {
namespace {

// The Exit button: where it stands, its picture, and its label.
constexpr double exit_button_y = 870;
constexpr const char* exit_picture = "spr_btn_salir";
constexpr double exit_xscale = 0.8, exit_yscale = 0.9;

void draw_exit_label(painter& p, double x, double y, const std::string& label) {
    draw_outlined(p, x, y - 4, label, 0.6, 0.6, blue_set, 3);
}

}  // namespace

bool exit_screen_up(const world& w) {
    // Frozen under the grown-up's check, the exit screen is still up beneath it.
    for (const auto* e : w.everything())
        if (dynamic_cast<const no_app*>(e)) return true;
    return false;
}

void toggle_exit_screen(game_world& g) {
    if (g.exists<ventana_votame>()) return;
    if (exit_screen_up(g)) {
        g.restart_screen();
        return;
    }
    g.services().ad_service.hide_banner();
    g.freeze_all_except<main_menu, btn_volver_salir, gestion_publi>();
    g.set_background("spr_fondo_menu_2");
    const double cx = g.state.posicionx;
    g.create<link_app>(cx - 130, 420, 0, 1);
    g.create<link_app>(cx + 130, 420, 0, 2);
    g.create<link_app>(cx - 130, 690, 0, 3);
    g.create<link_app>(cx + 130, 690, 0, 4);
    if (auto* menu = g.find<main_menu>()) stop_menu_notes(*menu);
    g.create<no_app>(cx, exit_button_y);
}

void draw_exit_title(game_world& g, painter& p) {
    draw_outlined(p, 300, 150, g.tr("Prueba otra\napp", "Try another\napp"), 1.2, 1.2, blue_set);
    // The tiles are promotions of other apps, and say so.
    draw_plain(p, 300, promotions_label_y, g.tr("Más apps", "More apps"), 0.7);
}

void no_app::on_create() {
    sprite = exit_picture;
    xscale = exit_xscale;
    yscale = exit_yscale;
}

void no_app::on_press(double, double) {
    // A fade frozen under the exit screen is not found, so it does not hold the exit back.
    if (w().exists<fade>()) return;
    w().restart_game();
    w().end_game();
}

void no_app::on_draw(painter& p) { draw_exit_label(p, x, y, tr("Salir", "Exit")); }

void link_app::on_create() {
    sprite = "spr_promo" + std::to_string(app_);
    xscale = yscale = 1;
    bandera = 0;
    cont_tamanio = 0;
}

void link_app::on_step() {
    if (bandera == 0) {
        if (++cont_tamanio > 8) bandera = 1;
    } else {
        if (--cont_tamanio < -8) bandera = 0;
    }
    xscale += cont_tamanio / 1000.0;
    yscale += cont_tamanio / 1000.0;
}

void link_app::on_draw(painter& p) {
    // A thin square frame at a fixed size around the pulsing tile: a card of another app,
    // unlike the game's own round, glossy buttons.
    const double h = frame_half, t = 4;
    const colour c = colour::hex(0xFFE066);
    p.rect(x - h, y - h, x + h, y - h + t, c, 1);
    p.rect(x - h, y + h - t, x + h, y + h, c, 1);
    p.rect(x - h, y - h, x - h + t, y + h, c, 1);
    p.rect(x + h - t, y - h, x + h, y + h, c, 1);
}

void link_app::on_press(double, double) {
    ask_adult(g(), [&g = g(), app = app_] {
        open_store_page(g.services().dev,
                        settings::promoted_pages[static_cast<std::size_t>(app - 1)]);
        g.restart_screen();
    });
}

void btn_volver_salir::on_press(double, double) { toggle_exit_screen(g()); }

void btn_volver_salir::on_draw(painter& p) {
    // Drawn once a language: what each frame asks first is whether it is due again.
    const int language = g().spanish() ? 1 : 0;
    if (ahead_in_ == language) return;
    if (exit_screen_up(w()) || w().exists<fade>()) return;  // up, or the menu does not stand
    ahead_in_ = language;
    auto& gw = g();
    const double x = gw.state.posicionx;
    p.target().begin_ahead();
    draw_exit_title(gw, p);
    p.sprite(exit_picture, 0, x, exit_button_y, exit_xscale, exit_yscale, 0, white, 1);
    draw_exit_label(p, x, exit_button_y, gw.tr("Salir", "Exit"));
    p.target().end_ahead();
}

}  // namespace pikuro
