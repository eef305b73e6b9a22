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

using outcome = read_result::outcome;

std::string encoded_list(const std::vector<int>& list) { return base64_encode(write_lista(list)); }

// Writes a file, or keeps what it should hold for the next save when it cannot be written.
void save(game_state& s, storage& files, const std::string& name, const std::string& text) {
    if (files.write(name, text))
        s.unsaved.pending.erase(name);
    else
        s.unsaved.pending[name] = text;
}

// Every write that failed before, tried again.
void retry_unsaved(game_state& s, storage& files) {
    auto& pending = s.unsaved.pending;
    for (auto it = pending.begin(); it != pending.end();)
        it = files.write(it->first, it->second) ? pending.erase(it) : std::next(it);
}

// What a level file holds for the store: what a failed write left to be saved, which is newer
// than the file; else what the file reads.
read_result current(const game_state& s, const storage& files, const std::string& name) {
    if (const auto it = s.unsaved.pending.find(name); it != s.unsaved.pending.end())
        return {outcome::read, it->second};
    return files.read_file(name);
}

template <class Parse>
auto parsed(const read_result& r, Parse parse) -> decltype(parse(std::string())) {
    if (r.what != outcome::read) return std::nullopt;
    const auto text = base64_decode(r.text);
    if (!text) return std::nullopt;
    return parse(*text);
}

// Keeps a damaged file under another name before its starting content replaces it, and says
// where it went. When it cannot be renamed, a copy of what could be read is written instead.
void set_aside(storage& files, const std::string& name, const std::string& why) {
    const auto aside = damaged_name(files, name);
    const std::string damaged = "is damaged (" + why + "): ";
    if (files.rename(name, aside)) {
        files.note(name, damaged + "moved to " + aside + "; the level starts afresh");
        return;
    }
    const auto raw = files.read(name);
    if (raw && files.write(aside, *raw))
        files.note(name, damaged + "copied to " + aside + "; the level starts afresh");
    else
        files.note(name, damaged + "it could not be kept aside; the level starts afresh");
}

// The value of a level file: what it holds when that is valid; else, for a missing file and
// for a damaged one once it is set aside, `start`, which is then saved as `start_text`.
template <class T, class Parse>
T load_or_start(game_state& s, storage& files, const std::string& name, const read_result& r,
                Parse parse, T start, const std::string& start_text) {
    if (auto value = parsed(r, parse)) return std::move(*value);
    if (r.what == outcome::too_long)
        set_aside(files, name, "longer than any save");
    else if (r.what == outcome::read)
        set_aside(files, name, base64_decode(r.text) ? "not what the game saves" : "not Base64");
    save(s, files, name, start_text);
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
    retry_unsaved(s, files);
    const auto f = files_of_level(s.nivel);
    const std::vector<int> zeros(questions_per_level, 0);
    const auto frontier = current(s, files, f.nom_fich);
    const auto results = current(s, files, f.nom_fich_punt);
    s.lista.clear();

    // A file that is there but cannot be read is no damaged file: what it holds may be the
    // player's progress. The level is played from what can be read, and nothing is written.
    const bool frontier_unreadable = frontier.what == outcome::unreadable;
    if (frontier_unreadable || results.what == outcome::unreadable) {
        if (s.unsaved.read_only.insert(s.nivel).second)  // said once, until it can be read
            files.note(frontier_unreadable ? f.nom_fich : f.nom_fich_punt,
                       "cannot be read: level " + std::to_string(s.nivel) +
                           " is played without saving, and its files are kept as they are");
        s.max_pantalla = parsed(frontier, parse_frontier).value_or(1);
        s.lista = parsed(results, parse_results).value_or(zeros);
        return;
    }
    s.unsaved.read_only.erase(s.nivel);
    s.max_pantalla =
        load_or_start(s, files, f.nom_fich, frontier, parse_frontier, 1, starting_frontier);
    s.lista = load_or_start(s, files, f.nom_fich_punt, results, parse_results, zeros,
                            encoded_list(zeros));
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

void guardar_max_pantalla(game_state& s, storage& files) {
    retry_unsaved(s, files);
    if (s.unsaved.read_only.contains(s.nivel)) return;
    const auto f = files_of_level(s.nivel);
    // A frontier file deleted during play is not made again here; one whose first write
    // failed is.
    if (!files.exists(f.nom_fich) && !s.unsaved.pending.contains(f.nom_fich)) return;
    save(s, files, f.nom_fich, base64_encode(std::to_string(s.max_pantalla)));
}

void guardar_lista(game_state& s, storage& files) {
    retry_unsaved(s, files);
    if (s.unsaved.read_only.contains(s.nivel)) return;
    save(s, files, files_of_level(s.nivel).nom_fich_punt, encoded_list(s.lista));
}

void borrar_progreso(game_state& s, storage& files) {
    const auto f = files_of_level(s.nivel);
    s.unsaved.pending.erase(f.nom_fich);
    s.unsaved.pending.erase(f.nom_fich_punt);
    if (files.exists(f.nom_fich)) files.remove(f.nom_fich);
    if (files.exists(f.nom_fich_punt)) files.remove(f.nom_fich_punt);
}

}  // namespace pikuro
