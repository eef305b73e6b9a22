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

// White on it is 5.3 : 1.
constexpr colour badge_green = colour::hex(0x1B7A24);
constexpr colour glow_green = colour::hex(0x00EB48);

}  // namespace

void main_resultado::on_create() {
    stop_if_playing(sv().sound, st().sonido);
    load_answer(st(), resp);
    record_answer();
    // After the last question comes the level's end, with its jingle (asked for when the
    // question opened already; asked again in case it was let go meanwhile).
    if (st().pantalla >= questions_per_level) sv().sound.prepare(snd_fin_nivel);

    w().create<marco_acierto>(300, 450, layer::under_play);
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
    // After a wrong answer the big picture is the right one, not the one the child chose: the
    // badge must outweigh the cross beside the wrong answers (90 pixels, in red).
    const double bx = x + tick_offset, by = y + tick_offset, r = badge_radius;
    p.round_rect(bx - r + 4, by - r + 4, bx + r + 4, by + r + 4, r, r, black, 0.5);
    p.round_rect(bx - r, by - r, bx + r, by + r, r, r, white, 1);
    p.round_rect(bx - r + 7, by - r + 7, bx + r - 7, by + r - 7, r - 7, r - 7, badge_green, 1);
    p.sprite("spr_correcto", 0, bx, by, 1.15, 1.15, 0, white, 1);
    if (const thing* t = thing_of(img))
        draw_plain(p, x, y + name_offset, g().spanish() ? t->name_es : t->name_en, 0.8);
}

void marco_acierto::on_draw(painter& p) {
    // The tile's frame is 390 pixels square at its scale; the glow spreads 14 beyond it, short
    // of the name beneath.
    constexpr double half = 195;
    constexpr struct { double spread, alpha; } rings[] = {{14, 0.3}, {10, 0.55}, {6, 1}};
    for (const auto& ring : rings) {
        const double h = half + ring.spread;
        p.round_rect(x - h, y - h, x + h, y + h, 48, 48, glow_green, ring.alpha);
    }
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
bool bnt_siguiente::on_key(game_key k) {
    if (k != game_key::next) return false;
    on_press(x, y);
    return true;
}

void make_resultado(world& w) {
    w.create<main_resultado>(0, 0);
    add_options_button(w, options_button_play_x, options_button_play_y);
}

}  // namespace pikuro
