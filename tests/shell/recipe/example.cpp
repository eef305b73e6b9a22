/*
 * Builds a screen whose controller draws one text, plays one sound from a timer that on_timer does
 * not set again, and fades to the menu on back. The options button is created after the
 * controller.
 */
#include "shell/recipe/example.hpp"

#include "screens/menu/opciones.hpp"
#include "shell/fade.hpp"
#include "shell/game_world.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {

void main_example::on_create() { set_timer(0, 30); }  // the sound in frame 30

void main_example::on_timer(int n) {
    if (n == 0) sv().sound.play("snd_acierta", false, 1);
}

void main_example::on_draw(painter& p) { draw_plain(p, 300, 110, tr("Hola", "Hello"), 1.2); }

void main_example::on_back() { fade_to(w(), screens::menu); }

void make_example(world& w) {
    w.create<main_example>(0, 0);
    add_options_button(w, options_button_play_x, options_button_play_y);
}

}  // namespace pikuro
