/*
 * Builds the question grid one page at a time and shows the notice over locked squares. The
 * controller loads the level's progress first, then a timer builds the page from it. A page button
 * only sets the other timer through show_page, so the button is not removed in the middle of its
 * own press.
 */
#include "screens/play/niveles.hpp"

#include "progress/progreso.hpp"
#include "screens/play/cuadrado_pantalla.hpp"
#include "shell/fade.hpp"
#include "shell/game_world.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {
namespace {
const std::string spr_aviso = "spr_aviso";  // the locked-question notice's plate
}  // namespace

void main_niveles::on_create() {
    primera_vez(st(), sv().files);
    contar_resultados(st());
    w().create<btn_volver>(55, 60);
    set_timer(0, 1);  // always opens on page 1
}

void main_niveles::on_timer(int n) {
    if (n == 0) build_page(1);
    if (n == 1) build_page(2);
}

void main_niveles::show_page(int page) { set_timer(page == 1 ? 0 : 1, 1); }

void main_niveles::build_page(int page) {
    w().remove_all<cuadrado_pantalla>();
    // Both page buttons go, so a page never carries two buttons on the same place.
    w().remove_all<siguiente_pagina>();
    w().remove_all<anterior_pagina>();

    const auto& s = st();
    double cx = 85, cy = 180;
    int column = 1;
    // Page 2 starts at (2 - 1) * 22 + 1 = 23 and ends at 44.
    const int first = (page - 1) * per_page + 1;
    for (int n = first; n < first + per_page; ++n) {
        auto& sq = w().create<cuadrado_pantalla>(cx, cy);
        sq.num_pantalla = n;
        if (n <= s.max_pantalla) sq.activado = 1;
        // The furthest open question gets no mark, and neither does one beyond the end of the
        // list; question n sits at index n - 1.
        if (n < s.max_pantalla && static_cast<std::size_t>(n - 1) < s.lista.size())
            sq.acierto = s.lista[static_cast<std::size_t>(n - 1)];
        cx += 145;
        if (++column == 5) {
            column = 1;
            cx = 85;
            cy += 145;
        }
    }
    // Four squares fill a row, so 22 leave two in the sixth: cx is then 85 + 2 * 145 = 375 and cy
    // 180 + 5 * 145 = 905, which puts the button at (455, 905).
    if (page == 1)
        w().create<siguiente_pagina>(cx + 80, cy);
    else
        w().create<anterior_pagina>(cx + 80, cy);
}

void main_niveles::on_back() { fade_to(w(), screens::menu); }

void siguiente_pagina::on_press(double, double) {
    if (auto* c = w().find<main_niveles>()) c->show_page(2);
}

void anterior_pagina::on_press(double, double) {
    if (auto* c = w().find<main_niveles>()) c->show_page(1);
}

void ventana_bloqueo_pantalla::on_create() {
    activo_siguiente = false;
    // Releases in the first 20 frames are ignored, so the tap that raised the notice cannot also
    // dismiss it.
    set_timer(0, 20);
    blend = black;
    yscale = 0.4;
}

void ventana_bloqueo_pantalla::on_timer(int n) {
    if (n == 0) activo_siguiente = true;
}

void ventana_bloqueo_pantalla::on_release_anywhere(double, double) {
    if (activo_siguiente) remove();
}

void ventana_bloqueo_pantalla::on_draw(painter& p) {
    // The notice's plate, 580 by 200 with rounded corners, in black.
    p.sprite(spr_aviso, 0, 300, 500, 1, 1, 0, black, 0.9);
    draw_plain(
        p, 300, 500,
        tr("Primero responde las\npreguntas anteriores", "First answer the\nquestions before it"),
        1.1);
}

void make_niveles(world& w) { w.create<main_niveles>(0, 0); }

}  // namespace pikuro
