#include "screens/menu/menu.hpp"

#include "fx/spawners.hpp"
#include "screens/menu/opciones.hpp"
#include "screens/menu/salir.hpp"
#include "screens/menu/votar.hpp"
#include "screens/play/eleccion_nivel.hpp"
#include "shell/game_world.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {
namespace {

void draw_title(painter& p) {
    // The title's two lines, 90 pixels apart. The name is short enough to stand whole on the
    // first: split, its halves read as two words.
    constexpr const char* title[] = {"Pikuro", ""};
    for (int line = 0; line < 2; ++line)
        if (*title[line]) draw_outlined(p, 300, 70 + 90 * line, title[line], 1, 1, blue_set);
}

}  // namespace

void main_menu::on_create() {
    g().pen().set_align(halign::center, valign::middle);
    sv().ad_service.show_banner();
    start_or_resume_music();
    st().sonido.clear();
    arm_note_spawners();
    rate_check();  // last: it may freeze the screen
}

void main_menu::start_or_resume_music() {
    auto& a = sv().sound;
    // Whatever plays is paused; of it all, only the music goes on, if it is wanted.
    a.pause_all();
    if (!music_on(sv().files)) {
        if (a.is_playing(snd_musica)) a.stop(snd_musica);
    } else if (a.is_paused(snd_musica)) {
        a.resume(snd_musica);
    } else if (!a.is_playing(snd_musica)) {
        a.stop_all();
        start_music(a);
    }
}

void main_menu::arm_note_spawners() { arm_menu_notes(*this); }

void main_menu::rate_check() { pikuro::rate_check(g()); }

void main_menu::on_timer(int n) { menu_notes_timer(*this, n); }

void main_menu::on_back() { toggle_exit_screen(g()); }

void main_menu::on_draw(painter& p) {
    if (exit_screen_up(w())) {
        draw_exit_title(g(), p);
        return;
    }
    draw_title(p);
}

void draw_menu_ahead(painter& p, bool spanish) {
    draw_title(p);
    nivel_facil{}.draw_ahead(p, level_button_x, level_button_y[0], spanish);
    nivel_medio{}.draw_ahead(p, level_button_x, level_button_y[1], spanish);
    nivel_dificil{}.draw_ahead(p, level_button_x, level_button_y[2], spanish);
}

void make_menu(world& w) {
    make_level_buttons(w);
    add_options_button(w, options_button_menu_x, options_button_menu_y);
    w.create<btn_volver_salir>(60, 920);
    // The controller comes last: its creation step may open the rate prompt, which freezes
    // every element already standing on the screen.
    w.create<main_menu>(0, 0);
}

}  // namespace pikuro
