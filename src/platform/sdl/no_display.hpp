#pragma once
#include <functional>
#include <string>

namespace pikuro::sdl {

// The one line of a game that found no display for its window, naming what SDL tried: the
// driver that SDL_VIDEODRIVER asks for, or X11 and Wayland at the addresses that DISPLAY and
// WAYLAND_DISPLAY give (Wayland's default socket when that is not set). `get` reads a variable
// (getenv); `sdl_error` is SDL's own account, kept when a driver was asked for by name.
std::string no_display_message(const std::function<const char*(const char*)>& get,
                               const std::string& sdl_error);

}  // namespace pikuro::sdl
