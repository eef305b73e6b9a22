#include "monkey/kill_journal.hpp"

#include <unistd.h>

#include <csignal>
#include <map>
#include <vector>

#include "monkey/monkey.hpp"
#include "progress/progreso.hpp"
#include "screens/menu/musica.hpp"

namespace pikuro::testing {
namespace {

// The files a game saves: the three levels' pairs, the rate prompt's marker and the music's.
std::vector<std::string> save_files() {
    std::vector<std::string> out;
    for (int nivel = 1; nivel <= 3; ++nivel) {
        const auto f = files_of_level(nivel);
        out.push_back(f.nom_fich);
        out.push_back(f.nom_fich_punt);
    }
    out.push_back("ry.dat");
    out.push_back(no_music_marker);
    return out;
}

// A file's content as the journal writes it: "=<text>", or "-" for no file.
std::string entry(const std::optional<std::string>& text) { return text ? "=" + *text : "-"; }

}  // namespace

kill_journal::kill_journal(const std::filesystem::path& journal, const std::filesystem::path& saves,
                           std::uint64_t kill_at)
    : kill_at_(kill_at) {
    // The snapshot is put in place whole: a kill before that leaves the last run's journal,
    // which still describes the files, as nothing is saved before the watch starts.
    auto fresh = journal;
    fresh += ".new";
    {
        std::ofstream snapshot(fresh, std::ios::trunc);
        const file_storage files(saves);
        for (const auto& name : save_files())
            snapshot << name << '\t' << entry(files.exists(name) ? files.read(name) : std::nullopt)
                     << '\n';
    }
    std::filesystem::rename(fresh, journal);
    out_.open(journal, std::ios::app);
    save_watch::current() = this;
}

kill_journal::~kill_journal() { save_watch::current() = nullptr; }

void kill_journal::writing(const std::string& name, const std::string& text) {
    out_ << name << '\t' << entry(text) << '\n';
    out_.flush();  // in the kernel's hands before the write begins: a kill loses none of it
}

void kill_journal::removing(const std::string& name) {
    out_ << name << '\t' << "-\n";
    out_.flush();
}

void kill_journal::stage() {
    if (++stages_ == kill_at_) ::kill(::getpid(), SIGKILL);
}

std::string check_against_journal(const std::filesystem::path& journal,
                                  const std::filesystem::path& saves) {
    std::map<std::string, std::vector<std::string>> written;  // each file's contents in order
    std::ifstream in(journal);
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) written[line.substr(0, tab)].push_back(line.substr(tab + 1));
    }
    // No journal yet: the game was killed before it began watching, so before any save.
    const file_storage files(saves);  // opening the folder removes what a kill left behind
    for (const auto& [name, contents] : written) {
        const auto now = entry(files.exists(name) ? files.read(name) : std::nullopt);
        const bool is_new = now == contents.back();
        const bool is_old = contents.size() >= 2 && now == contents[contents.size() - 2];
        if (!is_new && !is_old)
            return name + " holds " + now + ", neither the old " +
                   (contents.size() >= 2 ? contents[contents.size() - 2] : "(none)") +
                   " nor the new " + contents.back();
    }
    for (const auto& e : std::filesystem::directory_iterator(saves))
        if (e.path().filename().string().find(".tmp") != std::string::npos)
            return "left behind: " + e.path().filename().string();
    return bad_progress_file(files);
}

}  // namespace pikuro::testing
