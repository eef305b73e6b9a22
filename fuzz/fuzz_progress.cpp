// The progress store's reading of its two files: whatever they hold, loading gives a
// frontier from 1 to 45 and 44 results of 0 or 1, leaves both files valid, and a second load
// reads the same. The input is the frontier file's text, a newline, the results file's text;
// without a newline the results file is missing, and an empty input means no files at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "interfaces/storage.hpp"
#include "progress/base64.hpp"
#include "progress/lista_text.hpp"
#include "progress/progreso.hpp"
#include "shell/game_state.hpp"

namespace {

// Files in memory, with the file storage's rules: a write replaces, a read gives the first line.
struct memory_storage : pikuro::storage {
    std::map<std::string, std::string> files;
    bool exists(const std::string& name) const override { return files.contains(name); }
    bool write(const std::string& name, const std::string& text) override {
        files[name] = text;
        return true;
    }
    pikuro::read_result read_file(const std::string& name) const override {
        auto it = files.find(name);
        if (it == files.end()) return {};
        return {pikuro::read_result::outcome::read, it->second.substr(0, it->second.find('\n'))};
    }
    bool rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return false;
        files[to] = it->second;
        files.erase(from);
        return true;
    }
    void remove(const std::string& name) override { files.erase(name); }
};

void check_loaded(const pikuro::game_state& s) {
    if (s.max_pantalla < 1 || s.max_pantalla > 45 || s.lista.size() != 44) std::abort();
    for (int v : s.lista)
        if (v != 0 && v != 1) std::abort();
    if (s.ganadas + s.perdidas != s.max_pantalla - 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static memory_storage files;
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    files.files.clear();
    const auto f = pikuro::files_of_level(1);
    if (!in.empty()) {
        const auto cut = in.find('\n');
        files.files[f.nom_fich] = std::string(in.substr(0, cut));
        if (cut != std::string_view::npos)
            files.files[f.nom_fich_punt] = std::string(in.substr(cut + 1));
    }
    pikuro::game_state s;
    s.nivel = 1;
    pikuro::primera_vez(s, files);
    pikuro::contar_resultados(s);
    check_loaded(s);
    const int frontier = s.max_pantalla;
    const auto list = s.lista;

    // Both files now hold what was loaded, as the store reads them (their first line).
    const auto frontier_text = pikuro::base64_decode(files.read(f.nom_fich).value_or("-"));
    const auto list_text = pikuro::base64_decode(files.read(f.nom_fich_punt).value_or("-"));
    if (!frontier_text || *frontier_text != std::to_string(frontier)) std::abort();
    if (!list_text || pikuro::read_lista(*list_text) != list) std::abort();
    pikuro::primera_vez(s, files);
    pikuro::contar_resultados(s);
    if (s.max_pantalla != frontier || s.lista != list) std::abort();
    return 0;
}
