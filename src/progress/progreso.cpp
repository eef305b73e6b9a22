#include "progress/progreso.hpp"

#include <optional>
#include <vector>

#include "interfaces/storage.hpp"
#include "progress/base64.hpp"
#include "progress/lista_text.hpp"
#include "shell/game_state.hpp"

namespace pikuro {
namespace {

// The frontier written as the file holds it: "1" ... "45", no sign, no leading zeros.
std::optional<int> parse_frontier(const std::string& text) {
    if (text.empty() || text.size() > 2 || text[0] == '0') return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > questions_per_level + 1) return std::nullopt;
    return n;
}

std::optional<std::vector<int>> parse_results(const std::string& text) {
    auto list = read_lista(text);
    if (!list || list->size() != static_cast<std::size_t>(questions_per_level)) return std::nullopt;
    for (int v : *list)
        if (v != 0 && v != 1) return std::nullopt;
    return list;
}

// The decoded content of an existing file, or nothing when it cannot be read or is not Base64.
std::optional<std::string> read_decoded(const storage& files, const std::string& name) {
    const auto raw = files.read(name);
    if (!raw) return std::nullopt;
    return base64_decode(*raw);
}

// Keeps a damaged file under another name before its starting content replaces it. When it
// cannot be renamed, a copy of what could be read is written instead.
void set_aside(storage& files, const std::string& name) {
    const auto aside = damaged_name(files, name);
    if (files.rename(name, aside)) return;
    if (const auto raw = files.read(name)) files.write(aside, *raw);
}

std::string encoded_list(const std::vector<int>& list) { return base64_encode(write_lista(list)); }

// The content of a level file read by `parse`. A missing file, and a damaged one once it has
// been set aside, is created with `start` (and its encoded text `start_text`).
template <class T, class Parse>
T load_or_start(storage& files, const std::string& name, Parse parse, T start,
                const std::string& start_text) {
    if (files.exists(name)) {
        std::optional<T> value;
        if (const auto text = read_decoded(files, name)) value = parse(*text);
        if (value) return std::move(*value);
        set_aside(files, name);
    }
    files.write(name, start_text);
    return start;
}

}  // namespace

level_files files_of_level(int nivel) {
    switch (nivel) {
        case 2:
            return {"zq_mdn.dat", "zq_mdn_rcrd.dat"};
        case 3:
            return {"zq_hrd.dat", "zq_hrd_rcrd.dat"};
        default:
            return {"zq_fcl.dat", "zq_fcl_rcrd.dat"};
    }
}

std::string damaged_name(const storage& files, const std::string& name) {
    for (int n = 1; n < 9; ++n) {
        auto candidate = name + ".damaged" + std::to_string(n);
        if (!files.exists(candidate)) return candidate;
    }
    return name + ".damaged9";
}

void primera_vez(game_state& s, storage& files) {
    const auto f = files_of_level(s.nivel);

    s.max_pantalla = load_or_start(files, f.nom_fich, parse_frontier, 1, starting_frontier);
    s.lista.clear();
    const std::vector<int> zeros(questions_per_level, 0);
    s.lista = load_or_start(files, f.nom_fich_punt, parse_results, zeros, encoded_list(zeros));
}

void contar_resultados(game_state& s) {
    s.ganadas = 0;
    s.perdidas = 0;
    for (int i = 0; i <= s.max_pantalla - 2; ++i) {
        // An entry missing from a short list counts as not right, like any value but 1.
        const bool right = static_cast<std::size_t>(i) < s.lista.size() &&
                           s.lista[static_cast<std::size_t>(i)] == 1;
        ++(right ? s.ganadas : s.perdidas);
    }
}

void guardar_max_pantalla(const game_state& s, storage& files) {
    const auto f = files_of_level(s.nivel);
    if (!files.exists(f.nom_fich)) return;
    files.write(f.nom_fich, base64_encode(std::to_string(s.max_pantalla)));
}

void guardar_lista(const game_state& s, storage& files) {
    files.write(files_of_level(s.nivel).nom_fich_punt, encoded_list(s.lista));
}

void borrar_progreso(const game_state& s, storage& files) {
    const auto f = files_of_level(s.nivel);
    if (files.exists(f.nom_fich)) files.remove(f.nom_fich);
    if (files.exists(f.nom_fich_punt)) files.remove(f.nom_fich_punt);
}

}  // namespace pikuro
