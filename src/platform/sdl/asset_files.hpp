#pragma once
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

#include "runtime/manifest.hpp"

namespace pikuro::sdl {

// Opens files of the assets folder through SDL's file functions, which on the phone read
// from the package's assets. `relative` is a path from the manifest. Once the manifest's
// checks are given (check_assets_against), a listed file opens only when its size and
// SHA-256 are the manifest's: the decoders never see a damaged file (a PNG cut short can
// send the system's decoder into an endless loop of warnings). A file that fails is
// reported once, by name, and opens as missing from then on.
SDL_RWops* open_asset(const std::string& relative);
std::optional<std::string> read_asset_text(const std::string& relative);

// A small text file of the assets folder (the manifest), read only when it is a regular file
// and no longer than `limit`: a link to a device or a pipe would never end or never answer.
struct bounded_text {
    enum class fault { none, unreadable, not_a_file, too_long };
    fault why = fault::none;
    std::string text;
};
bounded_text read_bounded_asset_text(const std::string& relative, std::size_t limit);
// The folder the assets are read from ("" on the phone: the package's assets).
void set_asset_root(std::string root);
// From now on, the files that `assets` lists are checked before they open.
void check_assets_against(const manifest& assets);
// Checks a listed file now, without a word in the log: why it is damaged, or "" when it is
// as listed (or not listed). open_asset then opens it, or gives nothing, without a word.
std::string asset_fault(const std::string& relative);

// Where the files arrive while the game runs (a browser fetches them after the game has
// started): `arrived` tells whether a file of the manifest is there yet, `want` asks for it
// ahead of the others (`waiting`: the game waits for it; otherwise it will need it soon).
// Until set, every file is there. A listed file that has not arrived opens as absent, is
// asked for, and is checked once it has arrived; whoever wanted it holds on until
// asset_arrived() says it is there (sdl_audio, canvas_host).
void set_arrivals(std::function<bool(const std::string&)> arrived,
                  std::function<void(const std::string&, bool waiting)> want);
// True when `relative` is there to read; when it is not, it is asked for first.
bool asset_arrived(const std::string& relative);
// True when `relative` is there to read; asks for nothing.
bool asset_here(const std::string& relative);
// Asks for `relative` ahead of the others, when it is not there: it will be needed soon.
void ask_ahead(const std::string& relative);

}  // namespace pikuro::sdl
