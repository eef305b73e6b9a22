#pragma once
#include <string>

#include "shell/game_state.hpp"

namespace pikuro {

class storage;

// Each level keeps its progress in two files, each holding one Base64 string: the frontier
// file (the decimal text of `max_pantalla`, "1" to "45") and the results file (the text form
// of `lista`, see lista_text.hpp). The store keeps nothing in memory of its own: it works
// on the game state's `nivel`, `max_pantalla`, `lista`, `ganadas` and `perdidas`, and on the
// files of the storage it is given.
struct level_files {
    std::string nom_fich;       // frontier
    std::string nom_fich_punt;  // results
};

// The pair of level 1, 2 or 3; level 1's for any other number.
level_files files_of_level(int nivel);

inline constexpr const char* starting_frontier = "MQ==";  // Base64 of "1"

// A write that fails is kept in the game state (`unsaved`) and made again at every later
// operation of the store until it succeeds; meanwhile a load takes that content, not the
// stale file's.

// Loads the level's frontier and then its results into the game state, creating a missing
// file with its starting content (frontier 1, 44 zeros). A damaged file (not Base64, not a
// frontier 1 to 45, not 44 results of 0 or 1, or too long) is set aside under a name of its
// own (see damaged_name), which the storage's log is told, and replaced by the starting
// content, so the level stays playable. A file that is there but cannot be read is kept as
// it is: the level is played from what can be read, without saving, and the log says so once.
void primera_vez(game_state& s, storage& files);

// Right and wrong answers below the frontier: an entry of 1 is right, anything else wrong.
void contar_resultados(game_state& s);

// Rewrites the frontier file with `max_pantalla`, only when that file exists or when its
// last write failed (a first save on a full disk).
void guardar_max_pantalla(game_state& s, storage& files);

// Writes `lista` as the whole results file, creating it when needed.
void guardar_lista(game_state& s, storage& files);

// Deletes the level's frontier file, then its results file, and forgets their failed writes;
// `max_pantalla` and `lista` are untouched.
void borrar_progreso(game_state& s, storage& files);

// Where a damaged file is kept: "<name>.damaged1", or the next number not yet taken
// (up to .damaged9, which is reused once all are taken).
std::string damaged_name(const storage& files, const std::string& name);

}  // namespace pikuro
