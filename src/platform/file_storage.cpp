/*
 * Keeps texts as files in one folder, behind the storage interface. Each operation turns its name
 * into a path with path() first, and an empty path makes it refuse or do nothing. write()
 * completes a temporary file and commit() renames it over the target; read() hands back just the
 * first line.
 */
#include "platform/file_storage.hpp"

#include <cstdio>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace pikuro {

file_storage::file_storage(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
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
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

bool file_storage::write(const std::string& name, const std::string& text) {
    const auto target = path(name);
    if (target.empty()) return false;
    // The temporary stands beside its target, "level.dat.tmp" for "level.dat", so the rename stays
    // within one folder.
    auto temp = target;
    temp += ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    // Each later step puts its call before "&& ok", so it runs even after a failure: fclose must
    // release the file whatever happened. The sync comes before the rename, so the new name never
    // points to unsynced data.
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || !commit(temp, target)) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool file_storage::commit(const std::filesystem::path& temp, const std::filesystem::path& target) {
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    return !ec;
}

std::optional<std::string> file_storage::read(const std::string& name) const {
    const auto p = path(name);
    if (p.empty()) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    // An empty file sets the end and fail bits but not bad, so it reads as an empty text.
    if (in.bad()) return std::nullopt;
    return line;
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
    std::error_code ec;
    if (!p.empty()) std::filesystem::remove(p, ec);
}

}  // namespace pikuro
