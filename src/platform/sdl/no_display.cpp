/*
 * Words the failure from variables read through `get`: a non-empty SDL_VIDEODRIVER ends the line
 * early with SDL's own error, otherwise DISPLAY and WAYLAND_DISPLAY are each reported as set or
 * not.
 */
#include "platform/sdl/no_display.hpp"

namespace pikuro::sdl {

std::string no_display_message(const std::function<const char*(const char*)>& get,
                               const std::string& sdl_error) {
    // A null from `get` becomes empty text, so an unset variable and an empty one read alike
    // below.
    const auto set = [&](const char* name) -> std::string {
        const char* v = get(name);
        return v ? v : "";
    };
    std::string out = "no display to open the game's window on: ";
    if (const std::string driver = set("SDL_VIDEODRIVER"); !driver.empty())
        return out + "SDL_VIDEODRIVER=" + driver + " asks for SDL's \"" + driver +
               "\" driver, which did not start (" + sdl_error + ")";
    const std::string x11 = set("DISPLAY"), wayland = set("WAYLAND_DISPLAY");
    out += "tried X11 (";
    out += x11.empty() ? "DISPLAY is not set" : "no X server answers at DISPLAY=" + x11;
    out += ") and Wayland (";
    out += wayland.empty() ? "WAYLAND_DISPLAY is not set; no compositor at the default wayland-0"
                           : "no compositor answers at WAYLAND_DISPLAY=" + wayland;
    return out + ")";
}

}  // namespace pikuro::sdl
