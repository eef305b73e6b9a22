#pragma once
#include <memory>
#include <span>
#include <string>

#include "interfaces/phone_services.hpp"

namespace pikuro::desktop {

// The desktop's choice of phone services: none by default (there is no ad network or app
// store on a desktop), the stand-ins when asked for with --demo-services.
std::unique_ptr<phone_services> desktop_services(bool demo);

// The game's icon for its window: a PNG file's bytes.
std::span<const unsigned char> window_icon();

// The variable that overrides where the assets are.
inline constexpr const char* assets_variable = "PIKURO_ASSETS";

// The folder of the game's assets: $PIKURO_ASSETS when set; else beside the executable
// (`assets/`, as in the build tree) or under its install prefix (`../share/pikuro/assets`),
// whichever holds a manifest; else the install prefix's, which is then named in the message.
// `exe_folder` ends with a '/' (SDL_GetBasePath).
std::string assets_folder(const char* override_folder, const std::string& exe_folder);
// The same, for this process: its environment and its executable's folder.
std::string assets_folder();
// What the player can do when the assets are missing (ends that message).
std::string assets_hint();

}  // namespace pikuro::desktop
