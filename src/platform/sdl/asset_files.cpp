#include "platform/sdl/asset_files.hpp"

namespace pikuro::sdl {
namespace {
std::string& root() {
    static std::string r;
    return r;
}
}  // namespace

void set_asset_root(std::string r) {
    if (!r.empty() && r.back() != '/') r += '/';
    root() = std::move(r);
}

SDL_RWops* open_asset(const std::string& relative) {
    // Manifest paths are our own, relative and without "..": refuse anything else.
    if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string::npos)
        return nullptr;
    return SDL_RWFromFile((root() + relative).c_str(), "rb");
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
