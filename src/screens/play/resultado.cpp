#include "screens/play/resultado.hpp"

#include "content/banks.hpp"
#include "fx/spawners.hpp"
#include "progress/progreso.hpp"
#include "screens/menu/opciones.hpp"
#include "screens/play/pantalla_final.hpp"
#include "screens/play/pregunta.hpp"
#include "shell/fade.hpp"
#include "shell/game_world.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {
namespace {

void stop_if_playing(audio& a, const std::string& sound) {
    if (!sound.empty() && a.is_playing(sound)) a.stop(sound);
}

// The listed thing that an option picture ("spr_opc<N>") shows; nullptr for any other name.
const thing* thing_of(const std::string& picture) {
    const std::string prefix = "spr_opc";
    if (picture.rfind(prefix, 0) != 0 || picture.size() == prefix.size()) return nullptr;
    int n = 0;
    for (char c : picture.substr(prefix.size())) {
        if (c < '0' || c > '9' || n > 1000) return nullptr;
        n = n * 10 + (c - '0');
    }
    return find_thing(n);
}

}  // namespace

void main_resultado::on_create() {
    stop_if_playing(sv().sound, st().sonido);
    load_answer(st(), resp);
    record_answer();
    // After the last question comes the level's end, with its jingle.
    if (st().pantalla >= questions_per_level) sv().sound.prepare(snd_fin_nivel);

    auto& tile = w().create<casilla_result>(300, 450);
    tile.img = resp;  // the correct picture, whatever the player picked
    w().create<bnt_siguiente>(300, 900);
    w().create<btn_volver>(55, 60);
    tile.sprite = frame_sprite(st().num_casilla);  // the frame the question was shown in
    tile.xscale = tile.yscale = 1.5;
    set_timer(0, 5);
}

void main_resultado::record_answer() {
    auto& s = st();
    if (s.lista.size() < static_cast<std::size_t>(questions_per_level))
        s.lista.resize(static_cast<std::size_t>(questions_per_level), 0);
    const bool right = s.acerto == 1;
    if (s.pantalla >= 1 && s.pantalla <= questions_per_level)
        s.lista[static_cast<std::size_t>(s.pantalla - 1)] = right ? 1 : 0;
    if (right) start_heart_rain();
    // The answer is saved before the frontier moves past it: a crash between the two writes
    // then only asks the question again, where the other order would leave it marked wrong.
    guardar_lista(st(), sv().files);
    // Any answer to the frontier question unlocks the next one.
    if (s.max_pantalla <= s.pantalla) {
        ++s.max_pantalla;
        guardar_max_pantalla(st(), sv().files);
    }
    contar_resultados(st());  // after the record, so the counts include this answer
}

void main_resultado::start_heart_rain() { start_result_hearts(*this); }

void main_resultado::on_timer(int n) {
    if (result_hearts_timer(*this, n)) return;
    auto& a = sv().sound;
    if (n == 0) {
        if (st().acerto == 1) {
            a.play(snd_acierta, false, 1);
        } else {
            a.play(snd_pierde, false, 1);
            set_timer(1, 25);
        }
    } else if (n == 1 && !st().sonido.empty()) {
        a.play(st().sonido, false, 1);  // the question's sound once more
    }
}

void main_resultado::on_draw(painter& p) {
    if (options_open(w())) return;
    const auto& s = st();
    const bool right = s.acerto == 1;
    draw_plain(p, 300, 150, right ? tr("¡Correcto!", "Correct!") : tr("¡Incorrecto!", "Incorrect!"),
               1.2);
    draw_plain(p, 300, 700, tr("Aciertos: ", "Correct: ") + std::to_string(s.ganadas), 0.9,
               valign::top);
    draw_plain(p, 300, 770, tr("Fallos: ", "Wrong: ") + std::to_string(s.perdidas), 0.9,
               valign::top);
    if (right)
        p.sprite("spr_correcto", 0, 500, 710);
    else
        p.sprite("spr_incorrecto", 0, 480, 800);
}

void main_resultado::on_screen_left() { stop_if_playing(sv().sound, st().sonido); }

void main_resultado::on_back() { fade_to(w(), screens::menu); }

void casilla_result::on_draw(painter& p) {
    p.sprite(img, 0, x, y, 1.5, 1.5, 0, white, 1);
    if (st().acerto == 1) return;
    // After a wrong answer the big picture is the right one, not the one the child chose: it
    // gets the tick of a right answer, and its name for a grown-up reading along.
    p.sprite("spr_correcto", 0, x + tick_offset, y + tick_offset);
    if (const thing* t = thing_of(img))
        draw_plain(p, x, y + name_offset, g().spanish() ? t->name_es : t->name_en, 0.8);
}

void bnt_siguiente::on_draw(painter& p) { p.sprite("spr_btn_siguiente", 0, x, y); }

void bnt_siguiente::on_press(double, double) {
    if (w().exists<fade>()) return;
    auto& s = st();
    if (s.pantalla >= questions_per_level) {
        fade_to(w(), screens::pantalla_final);  // `pantalla` stays at 44
    } else {
        ++s.pantalla;
        fade_to(w(), screens::pregunta);
    }
    stop_if_playing(sv().sound, s.sonido);
}

// Keyboard play: Enter takes the button's press path.
void bnt_siguiente::on_key(game_key k) {
    if (k == game_key::next) on_press(x, y);
}

void make_resultado(world& w) {
    w.create<main_resultado>(0, 0);
    add_options_button(w, options_button_play_x, options_button_play_y);
}

}  // namespace pikuro
