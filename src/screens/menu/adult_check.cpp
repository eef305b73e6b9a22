/*
 * Holds an action back until a number shown in words has been typed. ask_adult runs the action at
 * once when the check is off; otherwise it freezes the screen and hands the action and the frozen
 * set to a new adult_check. The on-screen keys and the digit keys both end in type, which judges
 * the number at its third digit. Keys and buttons look the check up in the world when pressed. The
 * misses and the end of the rest live in the game world, so closing and reopening the check
 * doesn't shorten a rest.
 */
#include "screens/menu/adult_check.hpp"

#include <algorithm>

#include "ads/gestion_publi.hpp"
#include "shell/game_world.hpp"
#include "shell/number_words.hpp"

namespace pikuro {
namespace {

constexpr double heading_y = 222, instruction_y = 280, words_y = 356, entry_y = 466;
constexpr double slot_x[adult_check::digits] = {220, 300, 380};
constexpr double key_scale = 0.55;
constexpr colour key_top = colour::hex(0x00B3FF), key_bottom = colour::hex(0x0000FF);
constexpr colour resting_grey = colour::hex(0xC0C0C0);
constexpr colour_set key_label{white, white, black};
// The number stands out in light yellow on the dark plate, both of its lines alike.
constexpr colour_set words_colours{colour::hex(0xFFF59D), colour::hex(0xFFE066), black};

int key_index(int digit) { return digit == 0 ? 9 : digit - 1; }

// A key of the keypad: its square, shaded (grey while the keypad rests), and its digit.
void draw_key(painter& p, double x, double y, int digit, bool resting) {
    const corners colours = resting ? flat(resting_grey) : vertical(key_top, key_bottom);
    p.sprite("spr_cuadrado_nivel", 0, x, y, key_scale, key_scale, 0, colours, 1);
    draw_shadowed(p, x, y, std::to_string(digit), 1.1, key_label);
}

void draw_slot(painter& p, double x) {
    p.sprite("spr_cuadrado_fondo", 0, x, entry_y, 0.42, 0.42, 0, white, 1);
}

void draw_heading(painter& p, bool spanish) {
    draw_shadowed(p, 300, heading_y, spanish ? "Para adultos" : "For grown-ups", 1, pink_set);
}

}  // namespace

// Five keys to a row, with 0 last. Digit 7 has index 6, so column 1 of row 1: x = 92 + 104 = 196,
// y = 565 + 100 = 665.
double key_x(int digit) { return 92 + 104 * (key_index(digit) % 5); }
double key_y(int digit) { return 565 + 100 * (key_index(digit) / 5); }

void ask_adult(game_world& g, std::function<void()> action) {
    if (!g.ask_adults) {
        action();
        return;
    }
    // The ads manager runs on under every dialog.
    auto woken = g.freeze_running_except<gestion_publi>();
    // Created after the freeze, so the check and the keys it makes stay awake. It keeps the frozen
    // set because on_remove must wake just that, not what an overlay beneath had frozen before.
    g.create<adult_check>(300, adult_check::plate.top, layer::dialog, std::move(action),
                          std::move(woken));
}

void adult_check::on_create() {
    ask_new_number();
    for (int d = 0; d <= 9; ++d)
        w().create<adult_check_key>(key_x(d), key_y(d), layer::dialog_controls, d);
    add_button_pair<adult_check_clear, adult_check_cancel>(w(), plate);
}

void adult_check::ask_new_number() {
    // From 100 up there is no leading zero, so the number's text has the three characters that
    // type waits for.
    asked_ = w().random().I(100, 999);
    typed_.clear();
}

bool adult_check::resting() const { return g().frame_number() < g().adult_rest_until; }

void adult_check::type(int digit) {
    if (resting() || digit < 0 || digit > 9) return;
    typed_ += static_cast<char>('0' + digit);
    if (typed_.size() < digits) return;
    auto& gw = g();
    if (typed_ == std::to_string(asked_)) {
        gw.adult_misses = 0;
        // Moved to a local first, so that nothing after remove() needs a member of this element.
        auto action = std::move(on_pass_);
        remove();  // the screen is given back before the action runs
        if (action) action();
        return;
    }
    ++gw.adult_misses;
    // The first miss rests 60 << 0 = 60 frames, the fourth 60 << 3 = 480; the ninth would give
    // 15360 and is cut to 9000. The limit of 16 keeps the shift within an int however many misses
    // pile up.
    const int doublings = std::min(gw.adult_misses - 1, 16);
    gw.adult_rest_until = gw.frame_number() + static_cast<std::uint64_t>(
                                                  std::min(first_rest << doublings, longest_rest));
    ask_new_number();
}

bool adult_check::on_key(game_key k) {
    const int digit = digit_of(k);
    if (digit < 0) return false;
    // A digit counts as handled even while the keypad rests and type drops it.
    type(digit);
    return true;
}

void adult_check::on_remove() {
    w().unfreeze(woken_);
    w().remove_all<adult_check_key>();
    w().remove_all<adult_check_clear>();
    w().remove_all<adult_check_cancel>();
}

void adult_check::on_draw(painter& p) {
    draw_dialog_plate(p, plate);
    draw_heading(p, g().spanish());
    draw_plain(p, 300, instruction_y, tr("Escribe este número:", "Type this number:"), 0.8);
    draw_shadowed(p, 300, words_y, number_in_words(asked_, g().spanish(), "\n"), 0.9,
                  words_colours);
    draw_entry(p);
}

void adult_check::draw_entry(painter& p) const {
    if (resting()) {
        // Can't wrap below zero: resting() has just shown that the end lies ahead.
        const auto frames = g().adult_rest_until - g().frame_number();
        // Rounded up, so 31 frames read as 2 s and the last frame still as 1 s, not 0.
        const auto seconds = std::to_string((frames + frames_per_second - 1) / frames_per_second);
        draw_plain(p, 300, entry_y,
                   tr("Prueba otra vez en " + seconds + " s", "Try again in " + seconds + " s"),
                   0.8);
        return;
    }
    for (std::size_t i = 0; i < digits; ++i) {
        draw_slot(p, slot_x[i]);
        if (i < typed_.size())
            draw_shadowed(p, slot_x[i], entry_y, typed_.substr(i, 1), 1.2, blue_set);
    }
}

void draw_adult_check_ahead(painter& p, bool spanish) {
    draw_heading(p, spanish);
    for (int d = 0; d <= 9; ++d) draw_key(p, key_x(d), key_y(d), d, false);
    for (const double x : slot_x) draw_slot(p, x);
    const double band_y = dialog_buttons_y(adult_check::plate);
    adult_check_clear{}.draw_ahead(p, dialog_left_x, band_y, spanish);
    adult_check_cancel{}.draw_ahead(p, dialog_right_x, band_y, spanish);
}

void adult_check_key::on_create() {
    sprite = "spr_cuadrado_nivel";
    alpha = 0;  // the hit area; the key is drawn in its colours below
    xscale = yscale = key_scale;
}

void adult_check_key::on_draw(painter& p) {
    const auto* check = w().find<adult_check>();
    draw_key(p, x, y, digit_, check && check->resting());
}

void adult_check_key::on_press(double, double) {
    if (auto* check = w().find<adult_check>()) check->type(digit_);
}

void adult_check_clear::on_press(double, double) {
    if (auto* check = w().find<adult_check>()) check->clear();
}

void adult_check_cancel::on_press(double, double) {
    if (auto* check = w().find<adult_check>()) check->remove();
}

}  // namespace pikuro
