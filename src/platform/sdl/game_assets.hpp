#pragma once
#include <string>

#include "runtime/manifest.hpp"

namespace pikuro::sdl {

// The game's assets as found at start-up: their manifest, or why the game cannot start.
struct loaded_assets {
    manifest list;
    std::string failure;  // empty when the assets are usable; else one line for the player
};

// Reads the manifest of `folder` ("" on the phone: the package's assets), checks that every
// file it lists can be opened, and from then on has each file checked before it is decoded.
// A failure names the folder and ends with `hint` (what the player can do), when given.
loaded_assets load_game_assets(const std::string& folder, const std::string& hint);

}  // namespace pikuro::sdl
