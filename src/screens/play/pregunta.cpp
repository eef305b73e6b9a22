#include "screens/play/pregunta.hpp"

#include "screens/menu/menu.hpp"
#include "screens/menu/opciones.hpp"
#include "screens/play/pantalla_final.hpp"
#include "screens/play/resultado.hpp"
#include "shell/fade.hpp"
#include "shell/game_world.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {

std::string frame_sprite(int num_casilla) { return "spr_casilla" + std::to_string(num_casilla); }

void main_pregunta::on_create() {
    pregunta.clear();
    auto& a = sv().sound;
    if (a.is_playing(snd_musica)) a.pause(snd_musica);  // the menu resumes it
    load_question(st(), g().spanish(), *this);

    auto& s = st();
    s.num_casilla = s.num_casilla % 4 + 1;  // 1, 2, 3, 4, 1, ... over the whole run
    // The question's sound plays after a second; a verdict follows the answer; after the
    // level's last question, its end with the jingle (asked for now, so that the loader has
    // the whole question and its result to decode it in).
    if (!s.sonido.empty()) a.prepare(s.sonido);
    a.prepare(snd_acierta);
    a.prepare(snd_pierde);
    if (s.pantalla >= questions_per_level) a.prepare(snd_fin_nivel);

    // Arrangement 1 or 4 comes one time in six, 2 or 3 one time in three.
    const int arrangement = w().random().roundU(1, 4);
    const std::array<const std::string*, 4> listed{&resp1, &resp2, &resp3, &resp4};
    std::array<casilla*, 4> tiles{};
    for (std::size_t i = 0; i < places.size(); ++i) {
        tiles[i] = &w().create<casilla>(places[i][0], places[i][1]);
        const auto pick = arrangements[static_cast<std::size_t>(arrangement - 1)][i];
        tiles[i]->dato = *listed[static_cast<std::size_t>(pick)];
    }
    w().create<btn_play>(300, 900);
    w().create<btn_volver>(55, 60);
    for (auto* t : tiles) t->sprite = frame_sprite(s.num_casilla);
    set_timer(0, 30);
}

void main_pregunta::on_timer(int n) {
    if (n != 0) return;
    // Unless the player already started it with the play button.
    const auto& sonido = st().sonido;
    auto& a = sv().sound;
    if (!sonido.empty() && (!a.is_playing(sonido) || a.is_paused(sonido))) a.play(sonido, false, 1);
}

void main_pregunta::on_draw(painter& p) {
    if (options_open(w())) return;
    draw_plain(p, 300, 110, pregunta, 1, valign::top);
}

void main_pregunta::on_back() { fade_to(w(), screens::menu); }

void casilla::on_draw(painter& p) { p.sprite(dato, 0, x, y, 1.05, 1.05, 0, white, 1); }

void casilla::on_press(double, double) {
    if (options_open(w())) return;
    if (w().exists<fade>()) return;  // the first answer stands
    load_answer(st(), resp);
    st().acerto = dato == resp ? 1 : 0;
    fade_to(w(), screens::resultado);
}

void btn_play::on_draw(painter& p) {
    const auto& sonido = st().sonido;
    const bool playing = !sonido.empty() && sv().sound.is_playing(sonido);
    p.sprite(playing ? "spr_pause" : "spr_play", 0, x, y);
}

void btn_play::on_press(double, double) {
    const auto& sonido = st().sonido;
    if (sonido.empty()) return;
    auto& a = sv().sound;
    if (!a.is_playing(sonido))
        a.play(sonido, false, 1);
    else
        a.stop(sonido);
}

// Keyboard play: each key takes the press path of what it stands for.
bool main_pregunta::on_key(game_key k) {
    const auto tiles = w().all<casilla>();  // in creation order: the places' reading order
    const auto n = static_cast<std::size_t>(k) - static_cast<std::size_t>(game_key::choose_1);
    if (k < game_key::choose_1 || k > game_key::choose_4 || n >= tiles.size()) return false;
    tiles[n]->on_press(tiles[n]->x, tiles[n]->y);
    return true;
}

bool btn_play::on_key(game_key k) {
    if (k != game_key::sound) return false;
    on_press(x, y);
    return true;
}

void make_pregunta(world& w) {
    w.create<main_pregunta>(0, 0);
    add_options_button(w, options_button_play_x, options_button_play_y);
}

}  // namespace pikuro
