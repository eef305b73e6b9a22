#include "shell/carga.hpp"

#include <algorithm>

#include "ads/gestion_publi.hpp"
#include "shell/fade.hpp"
#include "shell/game_world.hpp"

namespace pikuro {

void main_carga::on_create() {
    // Display settings, on every start of the splash: awake, full screen. The canvas always
    // draws straight to the display in virtual coordinates.
    sv().dev.set_display_mode();
    auto& s = st();
    s.posicionx = 300;
    s.posiciony = 540;
    s.num_casilla = 1;
    s.mostrar_ventana_votar = 0;
    g().pen().set_align(halign::center, valign::middle);
    alpha_fade = 1;
    muestra_texto = 0;
    texto_fade = 0;
    set_timer(0, 25);
    set_timer(10, 20);
}

void main_carga::on_timer(int n) {
    switch (n) {
        case 10:
            w().create<gestion_publi>(0, 0);
            break;
        case 0:
            muestra_texto = 1;
            sv().dev.age_check();
            sv().sound.play("snd_intro_portada", false, 1);
            set_timer(1, 60);
            break;
        case 1:
            fade_to(w(), screens::menu);
            break;
        default:
            break;
    }
}

void main_carga::on_draw(painter& p) {
    if (alpha_fade > 0) {
        p.rect(0, 0, virtual_width, virtual_height, black, alpha_fade);
        alpha_fade -= 0.03;
    }
    if (muestra_texto == 1) {
        p.sprite("spr_letras_portada", 0, 300, 460, 1, 1, 0, white, texto_fade);
        // Fully shown from frame 69 on: alpha past 1 would look the same but count as a
        // change, and the still frames would be drawn again.
        texto_fade = std::min(1.0, texto_fade + 0.023);
    }
}

void make_carga(world& w) { w.create<main_carga>(0, 0); }

}  // namespace pikuro
