/*
 * Stores small saves as files in one folder and chooses where that folder is. A save goes through
 * make_folder(), a temporary file unique to this process, a sync, and then commit(), which puts it
 * in place. failed() and succeeded() share the failing_ set, so that a lasting problem is logged
 * once. The temporary names built in write() are the ones stale_temporary() takes apart, so the
 * two must change together.
 */
#include "platform/files/file_storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

namespace pikuro {
namespace {
std::string errno_text() { return std::strerror(errno); }
}  // namespace

// The log may be null; otherwise it must outlive this object, which keeps the bare pointer.
// Leftovers are swept only when the folder is there to be listed.
file_storage::file_storage(std::filesystem::path folder, debug_log* log)
    : folder_(std::move(folder)), log_(log) {
    if (make_folder()) remove_stale_temporaries();
}

// Permissions are set only on a folder created here; one that already exists keeps its own. When
// create_directories returns false without an error, the folder is there and this still succeeds.
bool file_storage::make_folder() const {
    std::error_code ec;
    if (std::filesystem::is_directory(folder_, ec)) return true;
    // The player's own, as the system's folder for the app's data would be made.
    if (std::filesystem::create_directories(folder_, ec))
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
    if (ec)
        failed("make the saves folder", "", ec.message());
    else
        succeeded("make the saves folder", "");
    return !ec;
}

void file_storage::failed(const std::string& what, const std::string& name,
                          const std::string& reason) const {
    // The insert comes first, so a failure is remembered even without a log. The key joins
    // operation and name: a successful read of "level.dat" does not clear its failed save. An
    // empty name stands for the folder itself.
    if (!failing_.insert(what + '\n' + name).second || !log_) return;
    const std::string file = name.empty() ? folder_.string() : name + " in " + folder_.string();
    log_->line("could not " + what + " " + file + ": " + reason +
               (what == "save" ? " (trying again at the next save)" : ""));
}

void file_storage::succeeded(const std::string& what, const std::string& name) const {
    failing_.erase(what + '\n' + name);
}

std::filesystem::path file_storage::path(const std::string& name) const {
    // Names are the game's own plain file names; anything with a folder part is refused.
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name == "." || name == "..")
        return {};
    return folder_ / name;
}

bool file_storage::exists(const std::string& name) const {
    const auto p = path(name);
    if (p.empty()) return false;
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(p, ec);
    // A folder that may not be searched tells nothing of its files: not the same as missing.
    if (ec && ec != std::errc::no_such_file_or_directory) failed("read", name, ec.message());
    return regular;
}

bool file_storage::write(const std::string& name, const std::string& text) {
    const auto target = path(name);
    if (target.empty()) return false;
    if (!make_folder()) {
        failed("save", name, "the folder is missing");
        return false;
    }
    // A temporary file of this process's own, made new: never one that another game on the
    // same folder is writing, never through a link that stands where it would be.
    std::filesystem::path temp;
    int fd = -1;
    // A name already taken moves on to the next number, for at most 100 tries; another error would
    // not change with the name, so it ends the loop. Process 4321 saving "level.dat" first tries
    // "level.dat.tmp.4321.0", and its next attempt ends in ".1".
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        temp = target;
        temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(next_temp_++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        failed("save", name, errno_text());
        return false;
    }
    std::string reason;
    // Keeps the first failure's text, because the later fsync and close can overwrite errno.
    const auto check = [&](bool ok) {
        if (!ok && reason.empty()) reason = errno_text();
    };
    // The system may take fewer bytes than offered: if 6 of 10 are written, the next round offers
    // the last 4. An empty text skips the loop and saves an empty file.
    for (std::size_t done = 0; done < text.size() && reason.empty();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        check(n > 0);
        if (n > 0) done += static_cast<std::size_t>(n);
    }
    // Syncing must come before commit(), or a crash could leave the target's name on incomplete
    // data. The close runs after any failure too, so the descriptor is released.
    check(::fsync(fd) == 0);
    check(::close(fd) == 0);
    if (reason.empty() && !commit(temp, target)) reason = "it could not be put in place";
    if (!reason.empty()) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        failed("save", name, reason);
        return false;
    }
    succeeded("save", name);
    return true;
}

void file_storage::remove_stale_temporaries() {
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!stale_temporary(file)) continue;
        // Separate from ec, which the loop condition tests: one file that cannot be removed must
        // not end the sweep.
        std::error_code gone;
        removed +=
            std::filesystem::remove(it->path(), gone) ? 1 : 0;  // a link itself, not its target
    }
    if (removed > 0 && log_)
        log_->line("removed " + std::to_string(removed) + " temporary file" +
                   (removed == 1 ? "" : "s") + " of saves cut short in " + folder_.string());
}

// Reads the name from its right end. In "level.dat.tmp.4321.7" the last dot precedes the counter
// 7, the dot before it the process number 4321, and the four characters before that must be
// ".tmp". A name that does not fit is left alone.
bool stale_temporary(const std::string& file) {
    // The shared name of earlier versions: "<name>.dat.tmp".
    constexpr std::string_view old_suffix = ".dat.tmp";
    if (file.size() > old_suffix.size() && file.ends_with(old_suffix)) return true;
    // "<name>.tmp.<pid>.<n>", of a process that no longer runs.
    const auto counter = file.rfind('.');
    if (counter == std::string::npos || counter == 0) return false;
    const auto pid_at = file.rfind('.', counter - 1);
    if (pid_at == std::string::npos || pid_at < 4 || file.compare(pid_at - 4, 4, ".tmp") != 0)
        return false;
    const auto digits = [&](std::size_t from, std::size_t to) {
        // At most nine digits, so the number cannot overflow stol or a 32-bit pid_t; an empty part
        // is refused.
        if (from >= to || to - from > 9) return false;
        for (std::size_t i = from; i < to; ++i)
            if (file[i] < '0' || file[i] > '9') return false;
        return true;
    };
    if (!digits(pid_at + 1, counter) || !digits(counter + 1, file.size())) return false;
    const pid_t pid = static_cast<pid_t>(std::stol(file.substr(pid_at + 1, counter - pid_at - 1)));
    // Signal 0 delivers nothing and only asks whether the process exists. Only ESRCH means it is
    // gone; a refusal for lack of permission means it runs, and its file stays. Zero is excluded
    // because kill would take it as the caller's process group.
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool file_storage::commit(const std::filesystem::path& temp, const std::filesystem::path& target) {
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    return !ec;
}

read_result file_storage::read_file(const std::string& name) const {
    using outcome = read_result::outcome;
    const auto p = path(name);
    if (p.empty()) return {};
    // Not blocking: a pipe put in the file's place must not stop the game.
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        failed("read", name, errno_text());
        return {outcome::unreadable, {}};
    }
    struct stat st {};
    // Asking the open descriptor, not the path, checks the very file that will be read, even if
    // the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);  // a folder or a device where the file should be: no file of the game
        return {};
    }
    // One byte more than a file may hold tells a file that is too long.
    std::string text(max_bytes + 1, '\0');
    std::size_t n = 0;
    ssize_t got = 0;
    // Gathers short reads until the end of the file or a full buffer. A file of 4096 bytes still
    // fits; one of 5000 stops at 4097 and is reported as too long.
    while (n < text.size() && (got = ::read(fd, text.data() + n, text.size() - n)) > 0)
        n += static_cast<std::size_t>(got);
    // Taken before the close, which may change errno.
    const std::string reason = got < 0 ? errno_text() : "";
    ::close(fd);
    if (got < 0) {
        failed("read", name, reason);
        return {outcome::unreadable, {}};
    }
    succeeded("read", name);
    if (n > max_bytes) return {outcome::too_long, {}};  // damaged: the reader says where it goes
    text.resize(n);
    // Only the first line counts: "12\n34" reads as "12".
    if (const auto line_end = text.find('\n'); line_end != std::string::npos) text.resize(line_end);
    return {outcome::read, std::move(text)};
}

// Failure is told by the return value alone; nothing is logged here.
bool file_storage::rename(const std::string& from, const std::string& to) {
    const auto a = path(from), b = path(to);
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    std::filesystem::rename(a, b, ec);
    return !ec;
}

void file_storage::remove(const std::string& name) {
    const auto p = path(name);
    if (p.empty()) return;
    std::error_code ec;
    std::filesystem::remove(p, ec);
    // Deleting a file that does not exist sets no error, so it counts as a success.
    if (ec)
        failed("delete", name, ec.message());
    else
        succeeded("delete", name);
}

void file_storage::note(const std::string& name, const std::string& what) {
    if (log_) log_->line(name + " in " + folder_.string() + " " + what);
}

std::filesystem::path saves_folder(const std::string& given, const char* system_folder,
                                   debug_log& log) {
    if (!given.empty()) return given;
    if (system_folder && *system_folder) return system_folder;
    std::error_code ec;
    auto folder = std::filesystem::current_path(ec) / "pikuro-saves";
    // Without a known current folder the path stays relative.
    if (ec) folder = std::filesystem::path("pikuro-saves");
    log.line("no home folder: progress is saved in " + folder.string());
    return folder;
}

}  // namespace pikuro

namespace pikuro {

// With only HOME set to "/home/player", the app "pikuro" gets "/home/player/.local/share/pikuro".
std::string desktop_data_folder(const char* xdg_data_home, const char* home,
                                const std::string& app) {
    if (xdg_data_home && *xdg_data_home)
        return (std::filesystem::path(xdg_data_home) / app).string();
    if (home && *home) return (std::filesystem::path(home) / ".local/share" / app).string();
    return {};
}

}  // namespace pikuro
