/*
 * Shows the end of a level: the counts of right and wrong answers from the shared state, falling
 * hearts and a jingle. The controller's timers serve both the hearts and the jingle. The button,
 * its key and the back action all fade to the menu, but only the back action cuts the jingle
 * short.
 */
#include "screens/play/pantalla_final.hpp"

#include "fx/spawners.hpp"
#include "screens/menu/opciones.hpp"
#include "shell/fade.hpp"
#include "shell/game_world.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {

void main_pantalla_final::on_create() {
    set_timer(0, 5);
    start_heart_rain();
    w().create<bnt_fin_nivel>(300, 900);
}

void main_pantalla_final::start_heart_rain() { start_final_hearts(*this); }

void main_pantalla_final::on_timer(int n) {
    // The hearts see each timer first; one they claim goes no further, and timer 0 reaches the
    // jingle only if they decline it.
    if (final_hearts_timer(*this, n)) return;
    if (n == 0) sv().sound.play(snd_fin_nivel, false, 1);
}

void main_pantalla_final::on_draw(painter& p) {
    // The texts and counts give way to the options while those are open.
    if (options_open(w())) return;
    const auto& s = st();
    draw_plain(p, 300, 110, tr("¡Enhorabuena!", "Congratulations!"), 1.2);
    draw_plain(p, 300, 280, tr("¡Has completado\nel nivel!", "You have completed\nthe level!"), 1);
    draw_plain(p, 300, 730,
               tr("Juega de nuevo y\nmejora tu puntuación", "Play again and\nimprove your score"),
               0.9);
    draw_plain(p, 300, 430, tr("Aciertos: ", "Correct: ") + std::to_string(s.ganadas), 1,
               valign::top);
    draw_plain(p, 300, 500, tr("Fallos: ", "Wrong: ") + std::to_string(s.perdidas), 1, valign::top);
    p.sprite("spr_correcto", 0, 500, 440);
    p.sprite("spr_incorrecto", 0, 480, 530);
}

void main_pantalla_final::on_back() {
    // During a fade, a back press neither stops the jingle nor starts a second fade.
    if (w().exists<fade>()) return;
    sv().sound.stop(snd_fin_nivel);
    fade_to(w(), screens::menu);
}

void bnt_fin_nivel::on_draw(painter& p) { p.sprite("spr_btn_siguiente", 0, x, y); }

void bnt_fin_nivel::on_press(double, double) { fade_to(w(), screens::menu); }

// Keyboard play: Enter takes the button's press path.
bool bnt_fin_nivel::on_key(game_key k) {
    if (k != game_key::next) return false;
    on_press(x, y);
    return true;
}

void make_pantalla_final(world& w) {
    w.create<main_pantalla_final>(0, 0);
    add_options_button(w, options_button_play_x, options_button_play_y);
}

}  // namespace pikuro
