#pragma once
#include <optional>
#include <string>

#include <SDL.h>

namespace pikuro::sdl {

// Opens files of the assets folder through SDL's file functions, which on the phone read
// from the package's assets. `relative` is a path from the manifest.
SDL_RWops* open_asset(const std::string& relative);
std::optional<std::string> read_asset_text(const std::string& relative);
// The folder the assets are read from ("" on the phone: the package's assets).
void set_asset_root(std::string root);

}  // namespace pikuro::sdl
