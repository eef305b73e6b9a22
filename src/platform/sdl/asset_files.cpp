#include "platform/sdl/asset_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>
#include <utility>

#include "runtime/sha256.hpp"

namespace pikuro::sdl {
namespace {

enum class verdict { unchecked, good, damaged };

struct asset_folder {
    std::string root;
    std::map<std::string, file_check> checks;
    std::map<std::string, verdict> verdicts;
    std::map<std::string, std::string> faults;  // of the damaged files
    std::function<bool(const std::string&)> arrived;
    std::set<std::string> here;  // arrived, which they stay
    std::function<void(const std::string&, bool)> want;
};

asset_folder& folder() {
    static asset_folder f;
    return f;
}

SDL_RWops* open_file(const std::string& relative) {
    // Manifest paths are our own, relative and without "..": refuse anything else.
    if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string::npos)
        return nullptr;
    return SDL_RWFromFile((folder().root + relative).c_str(), "rb");
}

// Reads the file through and compares it with the manifest; "" when it matches.
std::string fault_of(const std::string& relative, const file_check& want) {
    SDL_RWops* rw = open_file(relative);
    if (!rw) return "";  // a missing file is reported as missing by whoever wanted it
    sha256 hash;
    std::uint64_t bytes = 0;
    char buffer[65536];
    std::size_t n;
    while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0 && bytes <= want.bytes) {
        bytes += n;
        hash.add(std::string_view(buffer, n));
    }
    SDL_RWclose(rw);
    if (bytes != want.bytes)
        return (bytes > want.bytes ? "more than " : "") + std::to_string(bytes) + " bytes, " +
               std::to_string(want.bytes) + " expected";
    if (hash.hex() != want.sha256) return "its content is not the one listed (SHA-256 differs)";
    return "";
}

}  // namespace

void set_asset_root(std::string r) {
    if (!r.empty() && r.back() != '/') r += '/';
    // Another folder: nothing checked yet. Where its files arrive from stays as it was set
    // (the browser's root sets that before the game opens its assets).
    auto& f = folder();
    f.root = std::move(r);
    f.checks.clear();
    f.verdicts.clear();
    f.faults.clear();
}

void check_assets_against(const manifest& assets) {
    folder().checks = assets.checks();
    folder().verdicts.clear();
    folder().faults.clear();
}

std::string asset_fault(const std::string& relative) {
    auto& f = folder();
    const auto want = f.checks.find(relative);
    if (want == f.checks.end()) return "";
    if (!asset_here(relative)) return "";  // judged once it has arrived
    auto& v = f.verdicts[relative];
    if (v == verdict::unchecked) {
        auto fault = fault_of(relative, want->second);
        v = fault.empty() ? verdict::good : verdict::damaged;
        if (!fault.empty()) f.faults[relative] = std::move(fault);
    }
    return v == verdict::damaged ? f.faults[relative] : "";
}

void set_arrivals(std::function<bool(const std::string&)> arrived,
                  std::function<void(const std::string&, bool waiting)> want) {
    folder().arrived = std::move(arrived);
    folder().want = std::move(want);
    folder().here.clear();
}

bool asset_here(const std::string& relative) {
    auto& f = folder();
    if (!f.arrived || f.here.contains(relative)) return true;
    if (!f.arrived(relative)) return false;
    f.here.insert(relative);
    return true;
}

bool asset_arrived(const std::string& relative) {
    if (asset_here(relative)) return true;
    if (folder().want) folder().want(relative, true);
    return false;
}

void ask_ahead(const std::string& relative) {
    if (!asset_here(relative) && folder().want) folder().want(relative, false);
}

SDL_RWops* open_asset(const std::string& relative) {
    // A listed file that has not arrived yet is not judged: it comes later.
    if (folder().checks.contains(relative) && !asset_arrived(relative)) return nullptr;
    const bool checked = folder().verdicts.contains(relative);
    if (const auto fault = asset_fault(relative); !fault.empty()) {
        if (!checked)
            SDL_Log("damaged asset: %s (%s); the game goes on without it", relative.c_str(),
                    fault.c_str());
        return nullptr;
    }
    return open_file(relative);
}

std::optional<std::string> read_asset_text(const std::string& relative) {
    SDL_RWops* rw = open_asset(relative);
    if (!rw) return std::nullopt;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) text.append(buffer, n);
    SDL_RWclose(rw);
    return text;
}

bounded_text read_bounded_asset_text(const std::string& relative, std::size_t limit) {
    bounded_text out;
    std::string text(limit + 1, '\0');  // one byte more tells a file that is too long
    std::size_t got = 0;
    if (folder().root.empty()) {
        // The phone's package: SDL reads its assets, which are all plain files.
        SDL_RWops* rw = open_asset(relative);
        if (!rw) return {bounded_text::fault::unreadable, {}};
        for (std::size_t n; got < text.size() &&
                            (n = SDL_RWread(rw, text.data() + got, 1, text.size() - got)) > 0;)
            got += n;
        SDL_RWclose(rw);
    } else {
        // Not blocking: opening a pipe for reading would wait for a writer for ever.
        const int fd =
            ::open((folder().root + relative).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return {bounded_text::fault::unreadable, {}};
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return {bounded_text::fault::not_a_file, {}};
        }
        for (ssize_t n;
             got < text.size() && (n = ::read(fd, text.data() + got, text.size() - got)) > 0;)
            got += static_cast<std::size_t>(n);
        ::close(fd);
    }
    if (got > limit) return {bounded_text::fault::too_long, {}};
    text.resize(got);
    out.text = std::move(text);
    return out;
}

}  // namespace pikuro::sdl
