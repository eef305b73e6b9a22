#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "interfaces/debug_log.hpp"
#include "interfaces/storage.hpp"

namespace pikuro {

// Files in one folder. A write goes to a temporary file that is flushed to disk and then
// renamed over the target, so a crash leaves either the old content or the new. The
// temporary file is "<name>.tmp.<pid>.<n>", of this process alone, and made new (never
// through a link): two games on one folder never write into each other's, and a reader sees
// a whole file of one or of the other. Those that games killed during a save left behind are
// removed when the folder is next opened, once their game no longer runs.
//
// Files are small: a file longer than max_bytes is not read at all and reads as too long
// (the game's files are a few dozen bytes; anything that long is damaged). Something that is
// not a regular file (a folder, a pipe) reads as missing, without waiting on it.
//
// Failures are not the caller's to check, but they are never silent: each file that cannot
// be written, read or deleted gets one line in the log, naming it, its folder and the reason,
// until an operation on it succeeds again. Nothing is given up: the next write tries again,
// making the folder first when it is missing.
class file_storage : public storage {
public:
    static constexpr std::size_t max_bytes = 4096;

    explicit file_storage(std::filesystem::path folder, debug_log* log = nullptr);
    bool exists(const std::string& name) const override;
    bool write(const std::string& name, const std::string& text) override;
    read_result read_file(const std::string& name) const override;
    bool rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& name) override;
    // "<name> in <folder> <what>".
    void note(const std::string& name, const std::string& what) override;
    const std::filesystem::path& folder() const { return folder_; }

protected:
    // Moves the finished temporary file into place; tests override it to simulate a crash.
    virtual bool commit(const std::filesystem::path& temp, const std::filesystem::path& target);

private:
    std::filesystem::path path(const std::string& name) const;
    void remove_stale_temporaries();
    bool make_folder() const;
    // One log line for the first failure of `what` on `name`; a success clears it.
    void failed(const std::string& what, const std::string& name, const std::string& reason) const;
    void succeeded(const std::string& what, const std::string& name) const;

    std::filesystem::path folder_;
    debug_log* log_;
    mutable std::set<std::string> failing_;
    unsigned next_temp_ = 0;
};

// True for a temporary file of a save that was cut short: the shared "<name>.dat.tmp" of
// earlier versions, or "<name>.tmp.<pid>.<n>" of a process that no longer runs.
bool stale_temporary(const std::string& file);

// Where the saves go: the folder given, else `system_folder` (the system's folder for the
// app's own data; null when there is none, which on a desktop means there is no home
// folder), else "pikuro-saves" in the current folder. The last case is said in the log.
std::filesystem::path saves_folder(const std::string& given, const char* system_folder,
                                   debug_log& log);

// A desktop's folder for the data of the app `app`, by the XDG rules: $XDG_DATA_HOME/<app>,
// else $HOME/.local/share/<app>, a variable that is set but empty counting as unset (an
// empty HOME would put the saves under /.local/share). Empty when neither names a folder.
std::string desktop_data_folder(const char* xdg_data_home, const char* home,
                                const std::string& app);

}  // namespace pikuro
