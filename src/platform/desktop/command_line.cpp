/*
 * Turns the desktop game's arguments into a command_line record and supplies the usage and help
 * texts. The parser walks the arguments once from left to right, filling one record, and stops at
 * the first mistake with the action set to error and a one-line reason. It prints nothing and
 * starts nothing itself; the caller acts on the record. The accepted languages and the list in the
 * error message both come from game_languages, so they stay in step.
 */
#include "platform/desktop/command_line.hpp"

#include <charconv>
#include <string_view>

#include "interfaces/device.hpp"

namespace pikuro::desktop {
namespace {

// Compares the whole code exactly, so "ES" or "es_ES" is refused.
bool speaks(const std::string& code) {
    for (std::string_view spoken : game_languages)
        if (code == spoken) return true;
    return false;
}

// "es, en": the codes that --lang takes.
std::string spoken_languages() {
    std::string out;
    for (std::string_view spoken : game_languages)
        out.append(out.empty() ? "" : ", ").append(spoken);
    return out;
}

}  // namespace

std::string usage_line() {
    return "usage: pikuro [--fullscreen] [--lang CODE] [--save DIR] [--demo-services] [--verbose] "
           "[--frames N] [--help] [--version]";
}

// The language codes are written out by hand here, unlike in the error message, so a new entry in
// game_languages needs a change to this text too.
std::string help_text(const std::string& version) {
    return "Pikuro " + version + ": a sound quiz for young children.\n\n" + usage_line() +
           "\n\n"
           "  --fullscreen      start in full screen (F11 switches at any time)\n"
           "  --lang CODE       es for Spanish, en for English (default: the desktop's language,\n"
           "                    from LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext reads "
           "them)\n"
           "  --save DIR        keep the progress in DIR (default: ~/.local/share/pikuro/pikuro/)\n"
           "  --demo-services   stand-ins for the phone's ads and review prompt, for development\n"
           "                    and screenshots (a banner strip, a full-screen ad, a review that\n"
           "                    always succeeds); without it there are no ads at all\n"
           "  --verbose         print the game's debug log (ads, screen changes)\n"
           "  --frames N        end after N frames (for tests)\n"
           "  --help            print this help\n"
           "  --version         print the version\n\n"
           "Play with the mouse, a touch screen or the keys: 1 to 4 choose a picture, Space plays\n"
           "or stops the sound, Enter goes on, Escape goes back, F11 switches full screen.\n\n"
           "PIKURO_ASSETS, when set, names the folder of the game's assets (for development).\n";
}

command_line parse_command_line(const std::vector<std::string>& args) {
    command_line out;
    // Returns a copy of the record, which still holds the options read before the mistake.
    auto error = [&](std::string why) {
        out.what = command_line::action::error;
        out.error = std::move(why);
        return out;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The value of an option that takes one: the next argument, unless it is another option.
        auto value = [&]() -> const std::string* {
            // An empty argument also counts as no value. Only a double dash marks an option, so
            // "--frames -5" passes here and is refused later as a number.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
                return nullptr;
            // Moves the loop's own index, so the value is not read again as an option.
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            out.what = command_line::action::help;
        } else if (a == "--version") {
            // Help wins over version in either order, but a mistake further along still turns both
            // into an error.
            if (out.what != command_line::action::help) out.what = command_line::action::version;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--demo-services") {
            out.demo_services = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--lang" || a == "--save" || a == "--frames") {
            const std::string* v = value();
            if (!v) return error(a + " needs a value");
            if (a == "--lang") {
                if (!speaks(*v))
                    return error("unknown language \"" + *v +
                                 "\" for --lang (known: " + spoken_languages() + ")");
                out.language = *v;
            } else if (a == "--save")
                out.save_folder = *v;
            else {
                const char* end = v->data() + v->size();
                auto [p, ec] = std::from_chars(v->data(), end, out.frame_limit);
                // The three tests catch different input: "abc", "-5" or a number too big for 64
                // bits sets ec, "12x" stops before the end, and 0 is refused because it is the
                // field's value when no limit was given.
                if (ec != std::errc() || p != end || out.frame_limit == 0)
                    return error("--frames needs a whole number above 0, not \"" + *v + "\"");
            }
        } else {
            return error("unknown option \"" + a + "\"");
        }
    }
    return out;
}

}  // namespace pikuro::desktop
