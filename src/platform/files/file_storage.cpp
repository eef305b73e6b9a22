#include "platform/files/file_storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace pikuro {
namespace {
std::string errno_text() { return std::strerror(errno); }
}  // namespace

file_storage::file_storage(std::filesystem::path folder, debug_log* log)
    : folder_(std::move(folder)), log_(log) {
    make_folder();
}

bool file_storage::make_folder() const {
    std::error_code ec;
    if (std::filesystem::is_directory(folder_, ec)) return true;
    std::filesystem::create_directories(folder_, ec);
    if (ec)
        failed("make the saves folder", "", ec.message());
    else
        succeeded("make the saves folder", "");
    return !ec;
}

void file_storage::failed(const std::string& what, const std::string& name,
                          const std::string& reason) const {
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
    auto temp = target;
    temp += ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        failed("save", name, errno_text());
        return false;
    }
    std::string reason;
    const auto check = [&](bool ok) {
        if (!ok && reason.empty()) reason = errno_text();
    };
    check(std::fwrite(text.data(), 1, text.size(), f) == text.size());
    check(std::fflush(f) == 0);
    check(::fsync(fileno(f)) == 0);
    check(std::fclose(f) == 0);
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
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);  // a folder or a device where the file should be: no file of the game
        return {};
    }
    // One byte more than a file may hold tells a file that is too long.
    std::string text(max_bytes + 1, '\0');
    std::size_t n = 0;
    ssize_t got = 0;
    while (n < text.size() && (got = ::read(fd, text.data() + n, text.size() - n)) > 0)
        n += static_cast<std::size_t>(got);
    const std::string reason = got < 0 ? errno_text() : "";
    ::close(fd);
    if (got < 0) {
        failed("read", name, reason);
        return {outcome::unreadable, {}};
    }
    succeeded("read", name);
    if (n > max_bytes) return {outcome::too_long, {}};  // damaged: the reader says where it goes
    text.resize(n);
    if (const auto line_end = text.find('\n'); line_end != std::string::npos) text.resize(line_end);
    return {outcome::read, std::move(text)};
}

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
    if (ec) folder = std::filesystem::path("pikuro-saves");
    log.line("no home folder: progress is saved in " + folder.string());
    return folder;
}

}  // namespace pikuro
