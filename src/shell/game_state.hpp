#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pikuro {

// The questions of each level: the length of `lista`, the highest `pantalla`.
inline constexpr int questions_per_level = 44;

// What the progress store could not do with the files yet, kept for the rest of the run.
struct unsaved_progress {
    // A file whose last write failed, and the content it should hold: written again at each
    // save until a write succeeds, and loaded from here, not from the stale file, meanwhile.
    std::map<std::string, std::string> pending;
    // The levels whose files are there but cannot be read: played without saving, so that
    // nothing is written over what the player could not read.
    std::set<int> read_only;
};

// The record of the current run, shared by every screen. Not stored: what must outlast
// the run goes to the progress files at once.
struct game_state {
    int nivel = 0;           // chosen level: 1 easy, 2 medium, 3 hard
    int pantalla = 0;        // current question, 1 to 44
    int max_pantalla = 0;    // frontier of the chosen level, 1 to 45
    std::vector<int> lista;  // 44 results of the chosen level, 1 right, 0 wrong or unanswered
    std::string sonido;      // the current question's sound; empty for none
    int acerto = 0;          // 1 when the last answer was right
    int ganadas = 0;         // right answers below the frontier
    int perdidas = 0;        // wrong answers below the frontier
    int num_casilla = 1;     // frame style of the current question's tiles, 1 to 4
    int mostrar_ventana_votar = 0;  // entries to the menu since the rate prompt was last shown
    int posicionx = 300;            // the screen's centre
    int posiciony = 540;
    unsaved_progress unsaved;  // the progress store's own: not one of the game's fields
};

// The six screens.
namespace screens {
inline const std::string carga = "carga";
inline const std::string menu = "menu";
inline const std::string niveles = "niveles";
inline const std::string pregunta = "pregunta";
inline const std::string resultado = "resultado";
inline const std::string pantalla_final = "pantalla_final";
}  // namespace screens

}  // namespace pikuro
