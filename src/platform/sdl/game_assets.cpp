#include "platform/sdl/game_assets.hpp"

#include <SDL_ttf.h>

#include "platform/sdl/asset_files.hpp"

namespace pikuro::sdl {
namespace {

// The most an asset list may hold: the game's lists a few hundred entries in about 40 KB.
constexpr std::size_t manifest_limit = 1 << 20;

// The first file of the manifest that cannot be opened, or "" when all can.
std::string first_unreadable(const manifest& m) {
    auto readable = [](const std::string& file) {
        SDL_RWops* rw = open_asset(file);
        if (rw) SDL_RWclose(rw);
        return rw != nullptr;
    };
    for (const auto& [name, s] : m.sprites())
        if (!readable(s.file)) return s.file;
    for (const auto& [name, file] : m.sounds())
        if (!readable(file)) return file;
    for (const auto& [name, f] : m.fonts())
        if (!readable(f.file)) return f.file;
    return {};
}

// The first font that the game cannot draw with, as "<file> is damaged (why)"; "" when all
// can be. Without its fonts the game would show no label on any button.
std::string first_damaged_font(const manifest& m) {
    for (const auto& [name, f] : m.fonts()) {
        std::string fault = asset_fault(f.file);
        if (fault.empty() && TTF_WasInit()) {
            TTF_Font* font = TTF_OpenFontRW(open_asset(f.file), 1, f.pixel_size);
            if (!font) fault = TTF_GetError();
            if (font) TTF_CloseFont(font);
        }
        if (!fault.empty()) return f.file + " in %s is damaged (" + fault + ")";
    }
    return {};
}

}  // namespace

loaded_assets load_game_assets(const std::string& folder, const std::string& hint) {
    set_asset_root(folder);
    const std::string where = folder.empty() ? "the package" : folder;
    const std::string end = hint.empty() ? "" : "; " + hint;
    loaded_assets out;
    const auto text = read_bounded_asset_text("manifest.txt", manifest_limit);
    using fault = bounded_text::fault;
    if (text.why == fault::unreadable) {
        out.failure =
            "the game's assets could not be read: no readable manifest.txt in " + where + end;
        return out;
    }
    if (text.why != fault::none) {
        out.failure =
            "the game's asset list manifest.txt in " + where +
            (text.why == fault::not_a_file ? " is not a regular file"
                                           : " is longer than any list of assets (" +
                                                 std::to_string(manifest_limit) + " bytes)") +
            end;
        return out;
    }
    out.list = manifest::parse(text.text);
    if (const int faults = out.list.errors(); faults > 0) {
        out.failure = "the game's asset list manifest.txt in " + where + " is damaged (" +
                      out.list.first_error() + "; " + std::to_string(faults) +
                      (faults == 1 ? " fault" : " faults") + " in all)" + end;
    } else if (const std::string missing = first_unreadable(out.list); !missing.empty()) {
        out.failure = "the game's assets in " + where + " are incomplete: " + missing +
                      " cannot be read" + end;
    } else {
        check_assets_against(out.list);  // from here on, each file is checked before decoding
        if (std::string font = first_damaged_font(out.list); !font.empty()) {
            font.replace(font.find("%s"), 2, where);
            out.failure = "the game's font " + font + end;
        }
    }
    return out;
}

}  // namespace pikuro::sdl
