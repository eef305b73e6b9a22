#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/banks.hpp"
#include "progress/base64.hpp"
#include "progress/lista_text.hpp"
#include "progress/progreso.hpp"
#include "screens/play/cuadrado_pantalla.hpp"
#include "screens/play/eleccion_nivel.hpp"
#include "screens/play/pregunta.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {

// Where the play screens' buttons are pressed.
inline constexpr double next_x = 300, next_y = 900;  // Next, and the level-complete button
inline constexpr double play_x = 300, play_y = 900;  // the play button
inline constexpr double page_x = 455, page_y = 905;  // both page buttons

// The centre of question n's square on its page.
inline std::pair<double, double> square_at(int n) {
    const int i = (n - 1) % 22;
    return {85.0 + 145.0 * (i % 4), 180.0 + 145.0 * (i / 4)};
}

// The headless game with the roads of the play screens.
struct play_game : test_game {
    using test_game::test_game;

    // Runs to the first arrival at the menu, with its fade gone.
    void to_menu() { ASSERT_TRUE(run_until(screens::menu, 11)); }
    // Runs until `screen` has started and the fade into it is gone (buttons react again).
    void settle(const std::string& screen) { ASSERT_TRUE(run_until(screen, 11)) << screen; }

    // Taps a level button on the menu and runs to the screen it opens.
    void choose(int nivel) {
        tap(level_button_x, level_button_y[nivel - 1]);
        run(1);
    }

    std::vector<casilla*> tiles() { return world.all<casilla>(); }
    // The picture that answers the current question.
    std::string correct_picture() {
        const auto* q = find_question(state().nivel, state().pantalla);
        return q ? picture_sprite(q->correct) : std::string();
    }
    // Taps a right or a wrong tile of the question shown and runs to the settled result.
    void answer(bool right) {
        const auto want = correct_picture();
        for (auto* t : tiles())
            if ((t->dato == want) == right) {
                tap(t->x, t->y);
                break;
            }
        settle(screens::resultado);
    }
    void next() {
        tap(next_x, next_y);
        run(1);
    }
    void tap_square(int n) {
        const auto [x, y] = square_at(n);
        tap(x, y);
        run(1);
    }
    std::vector<cuadrado_pantalla*> squares() { return world.all<cuadrado_pantalla>(); }
    cuadrado_pantalla* square(int n) {
        for (auto* s : squares())
            if (s->num_pantalla == n) return s;
        return nullptr;
    }

    // The decoded content of a save file; nothing when missing or not Base64.
    std::optional<std::string> decoded(const std::string& name) {
        const auto raw = files.read(name);
        if (!raw) return std::nullopt;
        return base64_decode(*raw);
    }
    std::optional<int> stored_frontier(int nivel) {
        const auto text = decoded(files_of_level(nivel).nom_fich);
        if (!text) return std::nullopt;
        return std::stoi(*text);
    }
    std::optional<std::vector<int>> stored_list(int nivel) {
        const auto text = decoded(files_of_level(nivel).nom_fich_punt);
        if (!text) return std::nullopt;
        return read_lista(*text);
    }
    // Writes a level's two files as the game would have left them.
    void save(int nivel, int frontier, const std::vector<int>& list) {
        const auto f = files_of_level(nivel);
        files.write(f.nom_fich, base64_encode(std::to_string(frontier)));
        files.write(f.nom_fich_punt, base64_encode(write_lista(list)));
    }
};

// A results list with the given entries set to 1.
inline std::vector<int> list_with_right(std::initializer_list<int> questions) {
    std::vector<int> out(44, 0);
    for (int q : questions) out[static_cast<std::size_t>(q - 1)] = 1;
    return out;
}

}  // namespace pikuro::testing
