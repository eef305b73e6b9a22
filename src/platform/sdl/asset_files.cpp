#include "platform/sdl/asset_files.hpp"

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
    folder().root = std::move(r);
}

void check_assets_against(const manifest& assets) {
    folder().checks = assets.checks();
    folder().verdicts.clear();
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
    auto& f = folder();
    if (auto want = f.checks.find(relative); want != f.checks.end()) {
        if (!asset_arrived(relative)) return nullptr;  // not judged: it comes later
        auto& v = f.verdicts[relative];
        if (v == verdict::damaged) return nullptr;
        if (v == verdict::unchecked) {
            if (const auto fault = fault_of(relative, want->second); !fault.empty()) {
                SDL_Log("damaged asset: %s (%s); the game goes on without it", relative.c_str(),
                        fault.c_str());
                v = verdict::damaged;
                return nullptr;
            }
            v = verdict::good;
        }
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

}  // namespace pikuro::sdl
