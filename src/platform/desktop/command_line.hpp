#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pikuro::desktop {

// What the desktop game was asked to do by its command line.
struct command_line {
    enum class action { play, help, version, error };
    action what = action::play;
    std::string error;  // for action::error: what was wrong, in one line

    bool fullscreen = false;
    bool demo_services = false;  // the stand-ins that fake the phone's ads and review prompt
    bool verbose = false;        // the game's debug log on the terminal
    bool scan = false;           // one-switch play: the focus steps by itself
    std::string language;        // "" : the desktop's
    std::string save_folder;     // "" : SDL's per-user folder
    std::uint64_t frame_limit = 0;
};

// Reads the arguments after the program's name.
command_line parse_command_line(const std::vector<std::string>& args);

// The one-line usage, and the whole help text.
std::string usage_line();
std::string help_text(const std::string& version);

}  // namespace pikuro::desktop
