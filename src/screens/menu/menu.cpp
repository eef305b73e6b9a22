#include "screens/menu/menu.hpp"

#include "screens/play/eleccion_nivel.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {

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
    // Whatever plays is paused; of it all, only the music goes on.
    a.pause_all();
    if (a.is_paused(snd_musica)) {
        a.resume(snd_musica);
    } else if (!a.is_playing(snd_musica)) {
        a.stop_all();
        a.play(snd_musica, true, 0);
        a.fade_gain(snd_musica, 0.8, 2000);
    }
}

void main_menu::on_draw(painter& p) {
    // The game's name on two lines.
    draw_outlined(p, 300, 70, "Piku", 1, 1, blue_set);
    draw_outlined(p, 300, 160, "ro", 1, 1, blue_set);
}

void make_menu(world& w) {
    w.create<main_menu>(0, 0);
    make_level_buttons(w);
}

}  // namespace pikuro
