/*
 * Turns a press on one of the menu's three level buttons into a loaded level and a fade to the
 * right screen. The subclasses supply only number, picture, texts and colours; the press and the
 * drawing are shared. The live button and the picture drawn ahead go through the same draw_label,
 * so the two keep matching.
 */
#include "screens/play/eleccion_nivel.hpp"

#include "progress/progreso.hpp"
#include "shell/fade.hpp"
#include "shell/game_world.hpp"

namespace pikuro {

nivel_facil::nivel_facil() : level_button(1, "spr_btn_facil", "Fácil", "Easy", green_set) {}
nivel_medio::nivel_medio()
    : level_button(2, "spr_btn_medio", "Medio", "Medium",
                   {blue_set.top, blue_set.bottom, colour::hex(0x014987)}) {}
nivel_dificil::nivel_dificil()
    : level_button(3, "spr_btn_dificil", "Difícil", "Hard",
                   {pink_set.top, pink_set.bottom, colour::hex(0x800080)}) {}

void level_button::on_press(double, double) {
    // While a fade runs the level chosen first stands, and its progress stays in memory.
    if (w().exists<fade>()) return;
    auto& s = st();
    s.nivel = nivel_;
    // The level number is set before this call, and max_pantalla is read only after it, since the
    // load is what makes it belong to the chosen level.
    primera_vez(st(), sv().files);
    if (s.max_pantalla == 1) {
        s.pantalla = 1;
        fade_to(w(), screens::pregunta);
    } else {
        fade_to(w(), screens::niveles);
    }
}

void level_button::on_draw(painter& p) { draw_label(p, x, y, tr(es_, en_)); }

void level_button::draw_ahead(painter& p, double x, double y, bool spanish) const {
    p.sprite(sprite_, 0, x, y);
    draw_label(p, x, y, spanish ? es_ : en_);
}

void level_button::draw_label(painter& p, double x, double y, const std::string& label) const {
    draw_outlined(p, x, y - 4, label, 0.8, 0.7, colours_, 3);
}

void make_level_buttons(world& w) {
    w.create<nivel_facil>(level_button_x, level_button_y[0]);
    w.create<nivel_medio>(level_button_x, level_button_y[1]);
    w.create<nivel_dificil>(level_button_x, level_button_y[2]);
}

}  // namespace pikuro
