/*
 * Supplies the choices a desktop start needs: the service set, the window icon's bytes and the
 * assets folder. The folder search takes plain arguments, and the overload without any feeds it
 * the environment variable and SDL's base path.
 */
#include "platform/desktop/desktop_services.hpp"

#include <SDL.h>

#include <filesystem>

#include "platform/none/no_services.hpp"
#include "platform/sim/sim_services.hpp"

// Where an installed game's assets are, from the folder of its executable.
#ifndef PIKURO_ASSETS_FROM_BIN
#define PIKURO_ASSETS_FROM_BIN "../share/pikuro/assets"
#endif

namespace pikuro::desktop {

std::unique_ptr<phone_services> desktop_services(bool demo) {
    if (demo) return std::make_unique<sim::sim_services>();
    return std::make_unique<no_services>();
}

namespace {
#include "window_icon.inc"
}  // namespace

std::span<const unsigned char> window_icon() { return window_icon_png; }

std::string assets_folder(const char* override_folder, const std::string& exe_folder) {
    // Returned as given, without looking for a manifest; an empty value counts as unset.
    if (override_folder && *override_folder) return override_folder;
    namespace fs = std::filesystem;
    const fs::path exe(exe_folder);
    // By default "/opt/game/bin/" leads to "/opt/game/share/pikuro/assets".
    const fs::path installed = (exe / PIKURO_ASSETS_FROM_BIN).lexically_normal();
    for (const fs::path& candidate : {exe / "assets", installed}) {
        // With an error code a folder that cannot be examined is passed over instead of throwing.
        std::error_code ec;
        if (fs::exists(candidate / "manifest.txt", ec))
            return candidate.lexically_normal().string();
    }
    return installed.string();
}

std::string assets_folder() {
    char* base = SDL_GetBasePath();
    const std::string exe = base ? base : "./";
    SDL_free(base);
    return assets_folder(SDL_getenv(assets_variable), exe);
}

std::string assets_hint() {
    return std::string("set ") + assets_variable + " to the folder that holds them";
}

}  // namespace pikuro::desktop
